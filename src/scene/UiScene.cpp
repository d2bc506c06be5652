/*
 * Builds the game's interface from a data file and connects the resulting widgets to the managers
 * that use them. Build first registers the named actions, then has the loader create the screens,
 * and then runs the wiring steps, which find widgets through the paths in the data. Each local
 * helper handles one member of the file or one pass over the finished scene. The passes over the
 * whole scene depend on order: back buttons and labels can be found only once the objects carrying
 * them exist.
 */
#include "scene/UiScene.h"

#include <algorithm>

#include "config/XML_CONSTANTS.h"
#include "localisation/StringTable.h"
#include "platform/core/DataNode.h"
#include "platform/core/Paths.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/TouchArea.h"
#include "platform/ui/UiSceneData.h"
#include "presentation/DayNight_Manager.h"
#include "presentation/EffectPresets.h"
#include "scene/AdObjects.h"
#include "scene/AudioObjects.h"
#include "scene/ControlScene.h"
#include "scene/CrossPromoObjects.h"
#include "scene/DevToolsObjects.h"
#include "scene/EconomyObjects.h"
#include "scene/FlowScene.h"
#include "scene/LevelSelectObjects.h"
#include "scene/ScreenComponents.h"
#include "scene/ScreenLoader.h"
#include "scene/ServiceObjects.h"
#include "scene/StoreObjects.h"
#include "scene/UiActions.h"
#include "services/Custom_ScreenLoader.h"
#include "ui/Android_Back_Button.h"
#include "ui/Android_Back_Button_Manager.h"
#include "ui/UI_Screen_Manager.h"

namespace {
// Shortens the lookup of a widget by the path stored in a field. Only fields read with `optional`
// set may be absent; the code below dereferences several of the others without a test.
template <class T>
T* Ref(Scene& scene, const DataNode& data, const char* field, bool optional = false) {
  return UiSceneData::ReadWidget<T>(scene, data, field, optional);
}

// The key list names each field read below, so a new field has to be added in both places.
void WireManager(Scene& scene, const DataNode& data) {
  ScreenComponents::CheckKeys(
      data, {"lbl_coinCount", "lbl_coinCount_Ch_Sreen", "lbl_coinCount_shop_Sreen", "lbl_currentLevel", "lbl_destLevel",
             "progress_level", "fadeSpr", "mainCam", "uicam", "startGameTrigger", "gameOverTrigger", "touch_Detector"});
  auto& m = scene.CreateObject("UI_Screen_Manager").AddComponent<UI_Screen_Manager>();
  m.mainMenu.lbl_coinCount = Ref<Label>(scene, data, "lbl_coinCount");
  // The character and store screens come with the store; until then their labels are unset.
  m.mainMenu.lbl_coinCount_Ch_Sreen = Ref<Label>(scene, data, "lbl_coinCount_Ch_Sreen", true);
  m.mainMenu.lbl_coinCount_shop_Sreen = Ref<Label>(scene, data, "lbl_coinCount_shop_Sreen", true);
  m.mainMenu.lbl_currentLevel = Ref<Label>(scene, data, "lbl_currentLevel");
  m.mainMenu.lbl_destLevel = Ref<Label>(scene, data, "lbl_destLevel");
  m.mainMenu.progress_level = Ref<Image>(scene, data, "progress_level");
  m.fade.fadeSpr = Ref<Image>(scene, data, "fadeSpr");
  m.cameras.mainCam = Ref<Camera>(scene, data, "mainCam");
  m.cameras.uicam = Ref<Canvas>(scene, data, "uicam");
  m.startGameTrigger = Ref<Button>(scene, data, "startGameTrigger");
  m.gameOverTrigger = Ref<Button>(scene, data, "gameOverTrigger");
  m.touch_Detector = Ref<TouchArea>(scene, data, "touch_Detector");

  GameObject& gift = scene.CreateObject("Gift_Par");
  auto& particles = gift.AddComponent<ParticleSystem>();
  // The preset goes on first, so that playOnAwake stays false whatever the preset holds. The
  // effect then waits until it is started.
  EffectPresets::Load().Apply("GiftSparkle", particles);
  particles.playOnAwake = false;
  m.effects.gift_Par = &particles;
}
// The settings window's switches drive the sound and haptics managers.
void BindSettings(Scene& scene, const DataNode& data) {
  ScreenComponents::CheckKeys(
      data, {"music", "sound", "haptic", "hapticOffLine", "sensitivity", "sensitivityNormal", "sensitivityLow"});
  GameObject& offLine = UiSceneData::ReadObject(scene, data["hapticOffLine"]);
  AudioObjects::BindSettings(*Ref<Toggle>(scene, data, "music"), *Ref<Toggle>(scene, data, "sound"),
                             *Ref<Toggle>(scene, data, "haptic"), &offLine);
  // The sensitivity switch is optional, but when it is given, both of its label objects are read
  // as well.
  if (data.Has("sensitivity"))
    ControlScene::BindSensitivity(*Ref<Toggle>(scene, data, "sensitivity"),
                                  UiSceneData::ReadObject(scene, data["sensitivityNormal"]),
                                  UiSceneData::ReadObject(scene, data["sensitivityLow"]));
}

// The HUD graphics that take the day or night colours, and the settings toggle if the
// screens have one; the look of the stored selection is put on when the theme screen starts.
void WireDayNight(Scene& scene, const DataNode& data) {
  ScreenComponents::CheckKeys(data, {"labels", "barFrames", "dayToggle"});
  // The manager must already exist when this runs, because it is looked up here and not created.
  // Without one the colours and the toggle stay unbound, though the keys have been checked by
  // then.
  DayNight_Manager* dayNight = DayNight_Manager::instance;
  if (!dayNight) return;
  // Appends the graphic of each listed path to `out`, keeping what is already there. A missing key
  // adds nothing, whereas a listed object without a graphic is an error that names its path.
  const auto collect = [&](const char* key, std::vector<Graphic*>& out) {
    if (!data.Has(key)) return;
    for (size_t i = 0; i < data[key].size(); ++i) {
      const DataNode path = data[key][i];
      auto* g = UiSceneData::ReadObject(scene, path).GetComponent<Graphic>();
      if (!g) throw DataError(path.Describe() + " has no drawn graphic");
      out.push_back(g);
    }
  };
  collect("labels", dayNight->labels);
  collect("barFrames", dayNight->barFrames);
  if (data.Has("dayToggle")) dayNight->BindToggle(*Ref<Toggle>(scene, data, "dayToggle"));
}

// The loading screen at start: its bar fills from the left.
void WireLoader(Scene& scene, const DataNode& data) {
  ScreenComponents::CheckKeys(data, {"loadingWindow", "img_Loading", "lbl_Percentage", "_DISABLE_MODE", "loadingTime"});
  auto& loader = scene.CreateObject("Custom_ScreenLoader").AddComponent<Custom_ScreenLoader>();
  // The loader keeps handles to its window, bar and label, where the screen manager above keeps
  // plain pointers.
  loader.loadingWindow = UiSceneData::ReadObject(scene, data["loadingWindow"]).handle();
  Image* bar = Ref<Image>(scene, data, "img_Loading");
  // The fill method is set here so that the bar's amount works from left to right however the
  // screen data describes the image.
  bar->fillMethod = Image::FillMethod::Horizontal;
  loader.img_Loading = bar->handle();
  loader.lbl_Percentage = Ref<Label>(scene, data, "lbl_Percentage")->handle();
  const auto modes = XML_CONSTANTS::DisableModeNames();
  const std::string mode = data.StringOr("_DISABLE_MODE", "NONE");
  const auto it = std::find(modes.begin(), modes.end(), mode);
  if (it == modes.end()) throw DataError(data["_DISABLE_MODE"].Describe() + ": '" + mode + "' is not a disable mode");
  // The position of the name in the list becomes the enum value, so DisableModeNames must keep the
  // order of DISABLE_MODE. A name found at index 2, for instance, gives the mode with value 2. The
  // default "NONE" goes through the same search and has to be in the list too.
  loader._DISABLE_MODE = static_cast<Custom_ScreenLoader::DISABLE_MODE>(it - modes.begin());
  // Passing the component's own value as the fallback keeps its default when the field is absent.
  loader.loadingTime = static_cast<float>(data.NumberOr("loadingTime", loader.loadingTime));
}

// Every label that reads words gets its texts in the game's languages.
void Localise(Scene& scene) {
  auto& table = scene.CreateObject("StringTable").AddComponent<StringTable>();
  // The entries have to be in place before Localise is called on the table.
  table.entries = StringTable::LoadIfPresent(StringTable::DefaultPath());
  table.Localise(scene);
}

// Walks the tree depth first and adds a parent's marker before those of its children. An object
// without a marker is passed over, but its children are still searched.
void CollectBackButtons(const Transform& t, std::vector<ComponentHandle>& out) {
  if (const auto* marker = t.gameObject().GetComponent<Android_Back_Button>()) out.push_back(marker->handle());
  for (const Transform* child : t.children()) CollectBackButtons(*child, out);
}

// The back key's manager knows every marked button of the screens.
void WireBackKey(Scene& scene) {
  auto& manager = scene.CreateObject("Android_Back_Button_Manager").AddComponent<Android_Back_Button_Manager>();
  // The list is filled once from the objects present now; buttons created later are not added by
  // this walk.
  for (const GameObject* root : scene.RootObjects()) CollectBackButtons(root->transform(), manager.backButtons);
}
}  // namespace

std::string UiScene::DefaultPath() { return Paths::assetsPath() + "/scene/screens.json"; }

void UiScene::Build(Scene& scene, const std::string& path) {
  // Registration comes before loading because the screens refer to actions by name.
  UiActions::Register();
  CrossPromoObjects::RegisterActions();
  AdObjects::RegisterActions();
  EconomyObjects::RegisterActions();
  LevelSelectObjects::RegisterActions();
  FlowScene::RegisterActions();
  StoreObjects::RegisterActions();
  ServiceObjects::RegisterActions();
  DevToolsObjects::RegisterActions();
  const DataNode data = DataNode::LoadFile(path);
  // These are the members of the file that hold wiring data; a new one needs its name here as well
  // as a wiring step below.
  ScreenLoader::Load(
      scene, data,
      {"UI_Screen_Manager",     "settingsToggles",   "Custom_GDPR",         "houseAd",         "PlayerController",
       "Coin_Earn_Manager",     "Coin_Beizer",       "Level_UI_Manager",    "Booster_Manager", "Offline_Manager",
       "Continue_Manager",      "Tutorial_Manager",  "Custom_ScreenLoader", "crossPromo",      "Character_cls_New",
       "Custom_Android_Rating", "LeaderboardScreen", "NotificationToast",   "devtools",        "DayNight_Manager"});
  // The screen manager and settings members are read without a test, so every screens file needs
  // them. Members tested with Has can be left out, and their step is then skipped.
  WireManager(scene, data["UI_Screen_Manager"]);
  BindSettings(scene, data["settingsToggles"]);
  if (data.Has("DayNight_Manager")) WireDayNight(scene, data["DayNight_Manager"]);
  // The ad, economy and service steps receive the whole file, not one member, and pick out their
  // own parts.
  AdObjects::WireScreens(scene, data);
  EconomyObjects::WireScreens(scene, data);
  if (data.Has("Level_UI_Manager")) LevelSelectObjects::WireScreens(scene, data["Level_UI_Manager"]);
  if (data.Has("Character_cls_New")) StoreObjects::WireScreens(scene, data["Character_cls_New"]);
  if (data.Has("PlayerController")) FlowScene::Wire(scene, data["PlayerController"]);
  if (data.Has("Tutorial_Manager")) FlowScene::WireTutorial(scene, data["Tutorial_Manager"]);
  if (data.Has("crossPromo")) CrossPromoObjects::WireScreens(scene, data["crossPromo"]);
  ServiceObjects::WireScreens(scene, data);
  if (data.Has("devtools")) DevToolsObjects::WireScreens(scene, data["devtools"]);
  // Runs after the store, level and other screen steps, so that marked buttons they add are
  // included.
  WireBackKey(scene);
  if (data.Has("Custom_ScreenLoader")) WireLoader(scene, data["Custom_ScreenLoader"]);
  // Comes last so that labels created by any step above get their texts too.
  Localise(scene);
}
