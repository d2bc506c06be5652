/*
 * Sets up advertising and consent in separate steps. Build creates the components and gives the
 * network its identifier sets from the build configuration. WireScreens later connects the consent
 * window and the house-ad overlay to objects named in the screen data, so it needs both those
 * objects and the components from Build. RegisterActions binds action names to handlers that look
 * up their target at each press, so it does not depend on the target existing yet.
 */
#include "scene/AdObjects.h"

#include <algorithm>

#include "monetisation/Custom_AdNetwork.h"
#include "monetisation/Custom_Ad_AB_Test.h"
#include "monetisation/Custom_Advertisment.h"
#include "monetisation/Custom_GDPR.h"
#include "platform/core/BuildConfig.h"
#include "platform/core/DataNode.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Scene.h"
#include "platform/render/ImageFile.h"
#include "platform/services/HouseAdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/HouseAdOverlay.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SceneActions.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSceneData.h"
#include "scene/ScreenComponents.h"
#include "scene/UiBuilder.h"

namespace {
// Reads one platform's list of sets. An absent field gives an empty list, a field of another kind
// throws, and a member left out of a set becomes an empty string.
std::vector<ID_CONTAINER> IdentifierSets(const std::string& field) {
  std::vector<ID_CONTAINER> sets;
  const auto list = BuildConfig::Find(field);
  if (!list) return sets;
  if (!list->isList()) throw BuildConfig::FieldError(field, "must be a list of ad-unit identifier sets");
  try {
    for (size_t i = 0; i < list->size(); ++i) {
      const DataNode e = (*list)[i];
      sets.push_back({e.StringOr("description", ""), e.StringOr("sdkKey", ""), e.StringOr("banner", ""),
                      e.StringOr("interstitial", ""), e.StringOr("rewarded", ""), e.StringOr("mediationAppId", "")});
    }
  } catch (const DataError& e) {
    // Rethrown as a ConfigError, so that a wrongly typed member is reported as the same kind of
    // error as other configuration faults.
    throw ConfigError(e.what());
  }
  return sets;
}

// Resolves a screen-data reference to a widget of type T. An object without that widget throws
// here, with the field and the object's path in the message, so callers can use the result without
// a null test.
template <class T>
T& Need(Scene& scene, const DataNode& node) {
  GameObject& obj = UiSceneData::ReadObject(scene, node);
  T* c = obj.GetComponent<T>();
  if (!c) throw DataError(node.Describe() + ": " + obj.Path() + " has not the widget this field needs");
  return *c;
}

ObjectHandle ObjectAt(Scene& scene, const DataNode& node) { return UiSceneData::ReadObject(scene, node).handle(); }

// The board of the house video: every pixel of the picture a cell on `plate`; holes start as
// dark slots and fill from the front row back, in the picture's colours.
void BuildBoard(Scene& scene, HouseAdOverlay& overlay, const DataNode& data) {
  ScreenComponents::CheckKeys(data, {"picture", "plate", "solid", "slot"});
  const std::string path = Paths::assetsPath() + "/" + data["picture"].AsString();
  std::string why;
  const auto picture = ImageFile::Load(path, &why);
  GameObject& plate = UiSceneData::ReadObject(scene, data["plate"]);
  if (!picture) {
    // The board is the video's decoration: without it the video still plays and pays.
    Log::Warning(data["picture"].Describe() + ": " + why + "; the house video shows an empty board");
    return;
  }
  const Vector2 size = plate.GetComponent<RectTransform>()->sizeDelta;
  const float margin = 40;
  // The smaller of the two fits keeps cells square and the whole picture inside the margins. A
  // plate of 680 by 880 with a 20 by 20 picture gives min(600 / 20, 800 / 20) = 30.
  const float cell = std::min((size.x - 2 * margin) / picture->width(), (size.y - 2 * margin) / picture->height());
  const Color solid = data["solid"].AsColor();
  const Color slot = data["slot"].AsColor();
  int holes = 0;
  // Any pixel that is not fully transparent is a hole. They are counted beforehand because each
  // hole's fill moment below is a share of the total.
  for (const Color32& p : picture->GetPixels32()) holes += p.a != 0;
  int order = 0;
  for (int y = 0; y < picture->height(); ++y)
    for (int x = 0; x < picture->width(); ++x) {
      const Color32 p = picture->GetPixel32(x, y);
      // Centres the grid on the plate: with a width of 5, x from 0 to 4 lands at -2 to 2 cells
      // from the middle. An even width puts the middle between two cells.
      const Vector2 pos{(x - (picture->width() - 1) * 0.5f) * cell, (y - (picture->height() - 1) * 0.5f) * cell};
      // Drawn at 0.88 of the cell's pitch, which leaves a gap between neighbours.
      Image& img = UiBuilder::MakeImage(scene, plate, "Cell", {0.5f, 0.5f}, pos, {cell * 0.88f, cell * 0.88f},
                                        p.a ? slot : solid, cell * 0.22f);
      // Transparent pixels stay solid plate for good, so they get no entry in the overlay and do
      // not advance `order`.
      if (!p.a) continue;
      // Front rows first, as the scooper pushes the pile up the board.
      const float at = 0.04f + 0.86f * static_cast<float>(order++) / static_cast<float>(std::max(holes, 1));
      // `at` starts at 0.04 and stays below 0.90: of 100 holes the first gets 0.04 and the last
      // 0.04 + 0.86 * 0.99 = 0.8914. The slot and picture colours are the cell's look before and
      // after filling.
      overlay.cells.push_back({img.handle(), slot, picture->GetPixel(x, y), at});
    }
}

void WireOverlay(Scene& scene, const DataNode& data) {
  ScreenComponents::CheckKeys(data, {"overlay", "video", "interstitial", "board", "banner", "bannerHeight",
                                     "bannerRoom", "debugger", "debuggerText"});
  GameObject& root = UiSceneData::ReadObject(scene, data["overlay"]);
  auto& overlay = root.AddComponent<HouseAdOverlay>();
  // The video and the interstitial share one layout of four members, so one reader serves both.
  auto part = [&](const DataNode& n) {
    ScreenComponents::CheckKeys(n, {"root", "countdown", "progress", "close"});
    Image& bar = Need<Image>(scene, n["progress"]);
    // Set here, so the progress bar fills sideways whatever the screen data says.
    bar.fillMethod = Image::FillMethod::Horizontal;
    return HouseAdOverlay::Part{ObjectAt(scene, n["root"]), Need<Label>(scene, n["countdown"]).handle(), bar.handle(),
                                ObjectAt(scene, n["close"])};
  };
  overlay.video = part(data["video"]);
  overlay.interstitial = part(data["interstitial"]);
  BuildBoard(scene, overlay, data["board"]);
  overlay.banner = ObjectAt(scene, data["banner"]);
  overlay.bannerHeight = data["bannerHeight"].AsFloat();
  // Collects the rects of both edges in one list, each with a flag that is true for the bottom
  // edge. The comparison goes through std::string because comparing two char pointers would
  // compare addresses, not text.
  for (const char* edge : {"bottom", "top"}) {
    const DataNode list = data["bannerRoom"][edge];
    for (size_t i = 0; i < list.size(); ++i)
      overlay.bannerRoom.push_back({Need<RectTransform>(scene, list[i]).handle(), edge == std::string("bottom"), {}});
  }
  overlay.debugger = ObjectAt(scene, data["debugger"]);
  overlay.debuggerText = Need<Label>(scene, data["debuggerText"]).handle();
}

void WireConsent(Scene& scene, const DataNode& data) {
  ScreenComponents::CheckKeys(data,
                              {"analyticsToggle", "advertismentToggle", "privacyButton", "acceptBtn", "rejectBtn"});
  Custom_GDPR* gdpr = Custom_GDPR::instance;
  // Without a consent component the keys are still checked, but nothing is wired.
  if (!gdpr) return;
  gdpr->analyticsToggle = Need<Toggle>(scene, data["analyticsToggle"]).handle();
  gdpr->advertismentToggle = Need<Toggle>(scene, data["advertismentToggle"]).handle();
  gdpr->privacyButton = Need<Button>(scene, data["privacyButton"]).handle();
  gdpr->acceptBtn = ObjectAt(scene, data["acceptBtn"]);
  gdpr->rejectBtn = ObjectAt(scene, data["rejectBtn"]);
}

// Wraps a network method as a button action. The network is looked up at each press rather than
// captured, so registration may come before installation, and a press with no network does
// nothing.
SceneActions::Factory HouseAd(void (HouseAdNetwork::*press)()) {
  return [press](GameObject&, const DataNode&) {
    return [press] {
      if (auto* network = HouseAdNetwork::Installed()) (network->*press)();
    };
  };
}

// The same late lookup for the consent component: the handler runs on whichever instance exists at
// the press, or not at all.
SceneActions::Factory Consent(void (Custom_GDPR::*handler)()) {
  return [handler](GameObject&, const DataNode&) {
    return [handler] {
      if (auto* gdpr = Custom_GDPR::instance) (gdpr->*handler)();
    };
  };
}
}  // namespace

void AdObjects::Build(Scene& scene) {
  GameObject& ads = scene.CreateObject("Advertisement");
  auto& network = ads.AddComponent<Custom_AdNetwork>();
  network._ID_CONTAINER_ANDROID = IdentifierSets("adUnits.android");
  network._ID_CONTAINER_IOS = IdentifierSets("adUnits.ios");
  // Without these two fields the first identifier set is active and the mediation debugger is off.
  network.activeContainerIndex = static_cast<int32_t>(BuildConfig::NumberOr("adUnits.activeIndex", 0));
  network.isTestSuiteActive = BuildConfig::BoolOr("adUnits.mediationDebugger", false);
  ads.AddComponent<Custom_Advertisment>();
  scene.CreateObject("Custom_GDPR").AddComponent<Custom_GDPR>();
  scene.CreateObject("Custom_Ad_AB_Test").AddComponent<Custom_Ad_AB_Test>();
}

void AdObjects::RegisterActions() {
  SceneActions::Register("HouseAd.Close", HouseAd(&HouseAdNetwork::CloseAd));
  SceneActions::Register("HouseAd.Click", HouseAd(&HouseAdNetwork::ClickAd));
  SceneActions::Register("HouseAd.ClickBanner", HouseAd(&HouseAdNetwork::ClickBanner));
  SceneActions::Register("HouseAd.CloseDebugger", [](GameObject&, const DataNode&) {
    return [] {
      // Clears a flag on the network instead of calling a method, so it cannot go through HouseAd.
      if (auto* network = HouseAdNetwork::Installed()) network->debuggerOpen = false;
    };
  });
  SceneActions::Register("Custom_GDPR.GDPR_Accept", Consent(&Custom_GDPR::GDPR_Accept));
  SceneActions::Register("Custom_GDPR.GDPR_Reject", Consent(&Custom_GDPR::GDPR_Reject));
  // The switches' handlers read the switch themselves.
  for (auto [name, handler] : {std::pair{"Custom_GDPR.AnaltyicsChange", &Custom_GDPR::AnaltyicsChange},
                               std::pair{"Custom_GDPR.AdvertismentChange", &Custom_GDPR::AdvertismentChange}})
    SceneActions::RegisterFlag(name, [handler = handler](GameObject&, const DataNode&) {
      return [handler](bool) {
        if (auto* gdpr = Custom_GDPR::instance) (gdpr->*handler)();
      };
    });
}

void AdObjects::WireScreens(Scene& scene, const DataNode& data) {
  // Needs Build to have run first: WireConsent returns quietly when no consent component exists.
  WireConsent(scene, data["Custom_GDPR"]);
  WireOverlay(scene, data["houseAd"]);
}
