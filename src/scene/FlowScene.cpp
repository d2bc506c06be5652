/*
 * Creates the flow's managers, the flow controller and the fireworks, and later points them at the
 * widgets of the screens. Build comes first and also fills the links through which the level
 * builder and the level select call up into the flow. Wire and WireTutorial need the instances
 * Build made and return quietly without them. Wire gives the same widgets to the controller as
 * pointers and to FillProgress as handles, and ties the cleared banner to the fireworks being
 * switched on. The registered actions look up the live tutorial each time they fire.
 */
#include "scene/FlowScene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "capture/RecordingBuild.h"
#include "control/SwipeControl.h"
#include "flow/FillProgress.h"
#include "flow/PlayerController.h"
#include "level/Level_Creator.h"
#include "platform/core/DataNode.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/SceneActions.h"
#include "platform/ui/TweenAnimation.h"
#include "platform/ui/UiSceneData.h"
#include "presentation/EffectPresets.h"
#include "scene/ScreenComponents.h"
#include "services/Custom_Marlet_CrossPromo.h"
#include "store/Level_UI_Manager.h"
#include "tutorial/Tutorial_Manager.h"
#include "ui/KelGlobal.h"
#include "ui/Kel_Events.h"
#include "ui/Kel_OnEnable.h"

namespace {
// The cleared level's fireworks ride with the camera, which follows the scooper: they burst
// 12 units in front of it, in the upper half of the screen.
constexpr const char* kCamera = "Main Camera";
// Wire finds the object that Build made by this path, so the camera's name and the name given in
// Build must stay in step with it.
constexpr const char* kFireworks = "Main Camera/win_Fireworks";
constexpr Vector3 kFireworksAt{0, 3, 12};
}  // namespace

namespace {
// The level and the level select stand below the flow and reach it through their links.
void LinkToFlow() {
  // The links are set once, but their bodies look up the flow's parts on each call. A part that is
  // made later, or has gone, is therefore handled: the call does nothing.
  if (Level_Creator* lc = Level_Creator::instance) {
    Level_Creator::Links& links = lc->links;
    links.HoleFilled = [] {
      if (FillProgress* progress = FillProgress::instance) progress->UpdatePaintedCounter(1);
    };
    links.CloseBreakWindow = [] {
      if (FillProgress* progress = FillProgress::instance) progress->CloseBreakWindow();
    };
    links.BreakModeFinished = [] {
      if (FillProgress* progress = FillProgress::instance) progress->BreakModeFinished();
    };
    // Reads the static flag at the time of the call, so a change made after linking is seen, and
    // no controller has to exist.
    links.KeepsLooseCubes = []() -> bool { return PlayerController::isDirectNewLevel; };
    links.LevelBuilt = [] {
      if (FillProgress* progress = FillProgress::instance) progress->ShowLevelLabel();
    };
  }
  if (Level_UI_Manager* select = Level_UI_Manager::instance) {
    // Without a controller the answer is false, so the level select is told that no reset is
    // running.
    select->links.IsResetting = [] {
      const PlayerController* flow = PlayerController::instance;
      return flow && flow->isReseting;
    };
    select->links.LevelChanged = [] {
      if (PlayerController* flow = PlayerController::instance) flow->UpdateGUI();
    };
  }
}
}  // namespace

void FlowScene::Build(Scene& scene) {
  GameObject& managers = scene.CreateObject("FlowManagers");
  managers.AddComponent<Custom_Marlet_CrossPromo>();
  managers.AddComponent<Level_UI_Manager>();
  managers.AddComponent<Tutorial_Manager>();
  managers.AddComponent<RecordingBuild>();
  scene.CreateObject("PlayerController").AddComponent<PlayerController>();
  // Comes after the managers are added, because the linking looks up their instances once and
  // skips a missing one for good.
  LinkToFlow();

  // Off until a level is cleared; switching it on raises the banner (see Wire).
  GameObject* camera = scene.Find(kCamera);
  GameObject& fireworks = scene.CreateObject("win_Fireworks", camera ? &camera->transform() : nullptr);
  fireworks.transform().SetLocalPosition(kFireworksAt);
  auto& particles = fireworks.AddComponent<ParticleSystem>();
  EffectPresets::Load().Apply("Fireworks", particles);
  // Set after the preset is applied, so the preset cannot turn it back on.
  particles.playOnAwake = false;
  fireworks.AddComponent<Kel_OnEnable>();  // the cleared banner pops up with the first burst
  // Switched off only after the components are on it; the first switch to on is then a level being
  // cleared.
  fireworks.SetActive(false);
}

namespace {
// Only a missing field gives null. A field that is present is looked up like a required one, so
// leaving out "skipBtn" means no skip button, while a path in it must lead to an object.
GameObject* OptionalObject(Scene& scene, const DataNode& data, const char* field) {
  return data.Has(field) ? &UiSceneData::ReadObject(scene, data[field]) : nullptr;
}

template <class T>
T* Widget(Scene& scene, const DataNode& data, const char* field) {
  return UiSceneData::ReadWidget<T>(scene, data, field, true);
}
}  // namespace

void FlowScene::Wire(Scene& scene, const DataNode& data) {
  // The member names are checked before the controller is looked for, so the data is checked even
  // when there is nothing to wire.
  ScreenComponents::CheckKeys(data, {"progressBar", "lbl_Level", "clearedText", "kel_NextLevel", "kel_TopButtons",
                                     "kel_TopRightButtons", "kel_TopButtonsGameplay", "kel_BreakWindow", "kel_DispCoin",
                                     "breakTapAnimation", "reloadParent", "reloadBtn", "skipBtn"});
  PlayerController* flow = PlayerController::instance;
  if (!flow) return;
  GameObject* fireworks = scene.Find(kFireworks);
  flow->win_Fireworks = fireworks ? fireworks->GetComponent<ParticleSystem>() : nullptr;
  flow->progressBar = OptionalObject(scene, data, "progressBar");
  flow->lbl_Level = Widget<Label>(scene, data, "lbl_Level");
  flow->clearedText = Widget<Label>(scene, data, "clearedText");
  flow->kel_NextLevel = Widget<Kel_Events>(scene, data, "kel_NextLevel");
  flow->kel_TopButtons = Widget<Kel_Events>(scene, data, "kel_TopButtons");
  flow->kel_TopRightButtons = Widget<Kel_Events>(scene, data, "kel_TopRightButtons");
  flow->kel_TopButtonsGameplay = Widget<Kel_Events>(scene, data, "kel_TopButtonsGameplay");
  flow->kel_BreakWindow = Widget<Kel_Events>(scene, data, "kel_BreakWindow");
  flow->kel_DispCoin = Widget<Kel_Events>(scene, data, "kel_DispCoin");
  flow->breakTapAnimation = OptionalObject(scene, data, "breakTapAnimation");
  flow->reloadParent = OptionalObject(scene, data, "reloadParent");
  flow->reloadBtn = OptionalObject(scene, data, "reloadBtn");
  flow->skipBtn = OptionalObject(scene, data, "skipBtn");

  // The completion sequence (the fill half) reaches the same objects through handles.
  if (FillProgress* fill = FillProgress::instance) {
    // A null pointer becomes an empty handle of the matching type. The decltype only names that
    // type and never runs the call, so the null is not dereferenced. It serves both objects and
    // components.
    const auto handle = [](auto* c) { return c ? c->handle() : decltype(c->handle()){}; };
    // For the windows FillProgress holds the object that carries the component, not the component
    // itself.
    const auto owner = [](Component* c) { return c ? c->gameObject().handle() : ObjectHandle{}; };
    fill->win_Fireworks = fireworks ? fireworks->handle() : ObjectHandle{};
    fill->clearedText = handle(flow->clearedText);
    fill->lbl_Level = handle(flow->lbl_Level);
    fill->progressBar = handle(flow->progressBar);
    fill->skipBtn = handle(flow->skipBtn);
    fill->breakTapAnimation = handle(flow->breakTapAnimation);
    fill->kel_BreakWindow = owner(flow->kel_BreakWindow);
    fill->kel_DispCoin = owner(flow->kel_DispCoin);
  }
  // The sequence leaves the banner off with its new text and lights the fireworks; the
  // fireworks bring the banner up, popping in as its screen shows.
  if (auto* banner = fireworks ? fireworks->GetComponent<Kel_OnEnable>() : nullptr; banner && flow->clearedText)
    banner->c_OnEnable.Add([banner, text = flow->clearedText->gameObject().handle()] {
      // The banner is captured as a plain pointer because the callback is stored in the banner
      // itself. The label's object is kept as a handle instead and looked up on each firing, since
      // it lives elsewhere and may go first.
      KelGlobal::CustomActive(banner->scene().Get(text), true);
    });
}

namespace {
void RegisterTutorialCall(const char* name, void (Tutorial_Manager::*operation)()) {
  // The prefix is added here, so "make_Spin_Text" is bound in the data as
  // "Tutorial_Manager.make_Spin_Text".
  SceneActions::Register(std::string("Tutorial_Manager.") + name, [operation](GameObject&, const DataNode&) {
    return [operation] {
      if (Tutorial_Manager* tutorial = Tutorial_Manager::instance) (tutorial->*operation)();
    };
  });
}
}  // namespace

void FlowScene::RegisterActions() {
  RegisterTutorialCall("make_Speed_up_Text", &Tutorial_Manager::make_Speed_up_Text);
  RegisterTutorialCall("make_Spin_Text", &Tutorial_Manager::make_Spin_Text);
  RegisterTutorialCall("hide_speedup_text", &Tutorial_Manager::hide_speedup_text);
  RegisterTutorialCall("hide_spin_text", &Tutorial_Manager::hide_spin_text);
  RegisterTutorialCall("finish_Tutorial", &Tutorial_Manager::finish_Tutorial);
  RegisterTutorialCall("ResetSwipeObject", &Tutorial_Manager::ResetSwipeObject);
  // "arg" names the direction: LEFT, RIGHT, UP or DOWN.
  SceneActions::Register("Tutorial_Manager.EnableSwipe", [](GameObject&, const DataNode& entry) {
    const std::vector<std::string>& names = SwipeControl::DirectionNames();
    const std::string name = entry.Has("arg") ? entry["arg"].AsString() : "";
    // The name is looked up when the action is made from its entry, so a misspelt direction throws
    // then and not when the event fires.
    const auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end()) throw DataError(entry.Describe() + ": 'arg' must be LEFT, RIGHT, UP, DOWN or NONE");
    // The position in the list becomes the enum value: the third name gives 2. The names must
    // therefore stand in the same order as the enum's values, or a hint for another direction
    // shows.
    const auto dir = static_cast<_SWIPE_DIRECTOIN>(it - names.begin());
    return [dir] {
      if (Tutorial_Manager* tutorial = Tutorial_Manager::instance) tutorial->EnableSwipe(dir);
    };
  });
}

void FlowScene::WireTutorial(Scene& scene, const DataNode& data) {
  ScreenComponents::CheckKeys(data, {"IS_FEATURE_ENABLED", "kel_Tutorial", "LBL_instruction", "leftSwipe", "rightSwipe",
                                     "upSwipe", "downSwipe", "dt_Bg_Alpha"});
  Tutorial_Manager* tutorial = Tutorial_Manager::instance;
  if (!tutorial) return;
  // A missing switch leaves the tutorial's current setting as it is, unlike the widgets below,
  // which become null when left out.
  tutorial->IS_FEATURE_ENABLED = data.BoolOr("IS_FEATURE_ENABLED", tutorial->IS_FEATURE_ENABLED);
  tutorial->kel_Tutorial = Widget<Kel_Events>(scene, data, "kel_Tutorial");
  tutorial->LBL_instruction = Widget<Label>(scene, data, "LBL_instruction");
  tutorial->leftSwipe = OptionalObject(scene, data, "leftSwipe");
  tutorial->rightSwipe = OptionalObject(scene, data, "rightSwipe");
  tutorial->upSwipe = OptionalObject(scene, data, "upSwipe");
  tutorial->downSwipe = OptionalObject(scene, data, "downSwipe");
  tutorial->dt_Bg_Alpha = Widget<TweenAnimation>(scene, data, "dt_Bg_Alpha");
}
