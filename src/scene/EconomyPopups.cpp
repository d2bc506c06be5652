/*
 * Builds the popup managers from the screens file and registers the actions their buttons bind.
 * WireScreens hands each manager its own member of the data, and the Wire functions look up the
 * widgets by path and put the managers on one shared object. The actions hold no manager: they
 * look up the live instance when they run, so they can be registered before any manager exists and
 * do nothing while there is none.
 */
#include "scene/EconomyPopups.h"

#include <memory>

#include "config/TuningValue.h"
#include "economy/Booster_Manager.h"
#include "economy/Continue_Manager.h"
#include "economy/Initial_Popup_Manager.h"
#include "economy/Offline_Manager.h"
#include "platform/core/DataNode.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/SceneActions.h"
#include "platform/ui/UiSceneData.h"
#include "scene/ScreenComponents.h"
#include "ui/Kel_Events.h"

namespace {
// A booster buys at most a week of play.
constexpr double kMostBoosterSeconds = 7 * 24 * 3600.0;

// The result is dereferenced at once, so this is for widgets a popup cannot do without; a null
// must not come back from the lookup.
template <class T>
T& PopupWidget(Scene& scene, const DataNode& data, const char* field) {
  return *UiSceneData::ReadWidget<T>(scene, data, field);
}

// An action calling `method` on the live manager `M`.
template <class M>
void RegisterCall(const char* name, void (M::*method)()) {
  // Two steps: the outer function runs when an action is made from its data entry, the inner one
  // when the action fires. Only the method pointer is kept between them.
  SceneActions::Register(name, [method](GameObject&, const DataNode&) {
    return [method] {
      if (M* m = M::instance) (m->*method)();
    };
  });
}

BOOSTER ReadBooster(Scene& scene, const DataNode& d) {
  ScreenComponents::CheckKeys(
      d, {"DURATION", "timer_LBL", "timer_LBL_2", "shineSystem", "shineSystem_2", "popupMessage", "otherObjects"});
  BOOSTER b;
  // The fallback is taken from a fresh BOOSTER, so the default duration is written in one place,
  // the struct itself.
  b.DURATION =
      TuningValue::Span(d["DURATION"].AsFloat(), BOOSTER{}.DURATION, kMostBoosterSeconds, d["DURATION"].Describe());
  b.timer_LBL = &PopupWidget<Label>(scene, d, "timer_LBL");
  b.timer_LBL_2 = &PopupWidget<Label>(scene, d, "timer_LBL_2");
  b.shineSystem = &UiSceneData::ReadObject(scene, d["shineSystem"]);
  b.shineSystem_2 = &UiSceneData::ReadObject(scene, d["shineSystem_2"]);
  b.popupMessage = &PopupWidget<Label>(scene, d, "popupMessage");
  const DataNode others = d["otherObjects"];
  for (size_t i = 0; i < others.size(); ++i) b.otherObjects.push_back(&UiSceneData::ReadObject(scene, others[i]));
  return b;
}

void WireBooster(Scene& scene, const DataNode& d, GameObject& managers) {
  ScreenComponents::CheckKeys(d, {"boosters"});
  // Filled while still detached and attached last, so the manager already has its whole list when
  // it joins the object.
  auto booster = std::make_unique<Booster_Manager>();
  const DataNode list = d["boosters"];
  for (size_t i = 0; i < list.size(); ++i) booster->boosters.push_back(ReadBooster(scene, list[i]));
  managers.Attach(std::move(booster));
}

void WireOffline(Scene& scene, const DataNode& d, GameObject& managers, Coin_Beizer& burst) {
  ScreenComponents::CheckKeys(d, {"IS_FEATURE_ENABLED", "window", "buttons_window", "lbl_amount", "lbl_double_amount"});
  // The window is hidden when the manager is created, so its references come first.
  auto offline = std::make_unique<Offline_Manager>();
  offline->IS_FEATURE_ENABLED = d["IS_FEATURE_ENABLED"].AsBool();
  offline->window = &PopupWidget<Kel_Events>(scene, d, "window");
  offline->buttons_window = &PopupWidget<Kel_Events>(scene, d, "buttons_window");
  offline->lbl_amount = &PopupWidget<Label>(scene, d, "lbl_amount");
  offline->lbl_double_amount = &PopupWidget<Label>(scene, d, "lbl_double_amount");
  // The offline window shares the coin burst passed in by the caller; only its address is kept, so
  // the burst must outlive this manager.
  offline->coinBeizer = &burst;
  managers.Attach(std::move(offline));
}

void WireContinue(Scene& scene, const DataNode& d, GameObject& managers) {
  ScreenComponents::CheckKeys(d, {"IS_FEATURE_AVAILABLE", "window", "slider", "slider_energy"});
  // Unlike the offline manager, this one is attached before its fields are set, so code that runs
  // as the component is added finds them unfilled.
  auto& offer = managers.AddComponent<Continue_Manager>();
  offer.IS_FEATURE_AVAILABLE = d["IS_FEATURE_AVAILABLE"].AsBool();
  offer.continueSetup.window = &PopupWidget<Kel_Events>(scene, d, "window");
  offer.continueSetup.slider = &PopupWidget<Image>(scene, d, "slider");
  offer.continueSetup.slider_energy = &PopupWidget<Image>(scene, d, "slider_energy");
  // The bars empty from the right as the time runs out.
  for (Image* bar : {offer.continueSetup.slider, offer.continueSetup.slider_energy})
    bar->fillMethod = Image::FillMethod::Horizontal;
}
}  // namespace

void EconomyPopups::RegisterActions() {
  SceneActions::Register("Booster_Manager.Booster_Click", [](GameObject&, const DataNode& entry) {
    // The index is read once, when the action is made; an entry without "arg" means booster 0.
    const int index = entry.Has("arg") ? entry["arg"].AsInt() : 0;
    return [index] {
      if (auto* m = Booster_Manager::instance) m->Booster_Click(index);
    };
  });
  RegisterCall("Offline_Manager.Hide_Window", &Offline_Manager::Hide_Window);
  RegisterCall("Offline_Manager.OFFLINEBONUS_collect_Click", &Offline_Manager::OFFLINEBONUS_collect_Click);
  RegisterCall("Offline_Manager.OFFLINEBONUS_Double_Collect_Click",
               &Offline_Manager::OFFLINEBONUS_Double_Collect_Click);
  RegisterCall("Continue_Manager.ContinueButton_Click", &Continue_Manager::ContinueButton_Click);
  RegisterCall("Continue_Manager.Cancel_Click", &Continue_Manager::Cancel_Click);
}

void EconomyPopups::WireScreens(Scene& scene, const DataNode& data, GameObject& managers, Coin_Beizer& burst) {
  WireBooster(scene, data["Booster_Manager"], managers);
  WireOffline(scene, data["Offline_Manager"], managers, burst);
  WireContinue(scene, data["Continue_Manager"], managers);
  // Added last, when the popups above are already attached and have their widgets.
  managers.AddComponent<Initial_Popup_Manager>();
}
