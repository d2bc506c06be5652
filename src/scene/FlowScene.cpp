#include "scene/FlowScene.h"

#include "flow/PlayerController.h"
#include "flow/Tutorial_Manager.h"
#include "platform/core/DataNode.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiSceneData.h"
#include "presentation/RecordingBuild.h"
#include "scene/ScreenComponents.h"
#include "services/Custom_Marlet_CrossPromo.h"
#include "store/Level_UI_Manager.h"
#include "ui/Kel_Events.h"

void FlowScene::Build(Scene& scene) {
  GameObject& managers = scene.CreateObject("FlowManagers");
  managers.AddComponent<Custom_Marlet_CrossPromo>();
  managers.AddComponent<Level_UI_Manager>();
  managers.AddComponent<Tutorial_Manager>();
  managers.AddComponent<RecordingBuild>();
  scene.CreateObject("PlayerController").AddComponent<PlayerController>();
}

namespace {
GameObject* Object(Scene& scene, const DataNode& data, const char* field) {
  return data.Has(field) ? &UiSceneData::ReadObject(scene, data[field]) : nullptr;
}

template <class T>
T* Widget(Scene& scene, const DataNode& data, const char* field) {
  return UiSceneData::ReadWidget<T>(scene, data, field, true);
}
}  // namespace

void FlowScene::Wire(Scene& scene, const DataNode& data) {
  ScreenComponents::CheckKeys(data, {"progressBar", "lbl_Level", "clearedText", "kel_NextLevel", "kel_TopButtons",
                                     "kel_TopRightButtons", "kel_TopButtonsGameplay", "kel_BreakWindow", "kel_DispCoin",
                                     "breakTapAnimation", "reloadParent", "reloadBtn", "skipBtn"});
  PlayerController* flow = PlayerController::instance;
  if (!flow) return;
  flow->progressBar = Object(scene, data, "progressBar");
  flow->lbl_Level = Widget<Label>(scene, data, "lbl_Level");
  flow->clearedText = Widget<Label>(scene, data, "clearedText");
  flow->kel_NextLevel = Widget<Kel_Events>(scene, data, "kel_NextLevel");
  flow->kel_TopButtons = Widget<Kel_Events>(scene, data, "kel_TopButtons");
  flow->kel_TopRightButtons = Widget<Kel_Events>(scene, data, "kel_TopRightButtons");
  flow->kel_TopButtonsGameplay = Widget<Kel_Events>(scene, data, "kel_TopButtonsGameplay");
  flow->kel_BreakWindow = Widget<Kel_Events>(scene, data, "kel_BreakWindow");
  flow->kel_DispCoin = Widget<Kel_Events>(scene, data, "kel_DispCoin");
  flow->breakTapAnimation = Object(scene, data, "breakTapAnimation");
  flow->reloadParent = Object(scene, data, "reloadParent");
  flow->reloadBtn = Object(scene, data, "reloadBtn");
  flow->skipBtn = Object(scene, data, "skipBtn");
}
