/*
 * Fills the SceneActions registry with the handlers that scene data may name. Component handlers
 * are wrapped by SceneActions::On or OnFlag, while manager handlers find their target through the
 * manager's static instance when the action runs. Register must run before scene data that uses
 * these names is bound.
 */
#include "scene/UiActions.h"

#include "capture/RecordingBuild.h"
#include "flow/PlayerController.h"
#include "platform/ui/SceneActions.h"
#include "ui/Kel_Button.h"
#include "ui/Kel_Events.h"
#include "ui/Kel_Tween_Extended.h"
#include "ui/ToggleAnimation.h"
#include "ui/UI_Screen_Manager.h"

namespace {
// An action on the live instance of the manager `T`, looked up at the moment of the call.
template <class T>
SceneActions::Factory OnManager(void (T::*method)()) {
  // The factory ignores the object and data it is given and captures only the method pointer, so
  // an action holds no manager and still works after the instance has been replaced.
  return [method](GameObject&, const DataNode&) -> SceneActions::Action {
    return [method] {
      // With no live instance the action does nothing.
      if (T* live = T::instance) (live->*method)();
    };
  };
}
}  // namespace

void UiActions::Register() {
  SceneActions::Register("Kel_Events.CustomDisable", SceneActions::On(&Kel_Events::CustomDisable));
  SceneActions::Register("Kel_Events.Invoke_ByPassComplete", SceneActions::On(&Kel_Events::Invoke_ByPassComplete));
  SceneActions::Register("Kel_Button.ManualInvoke", SceneActions::On(&Kel_Button::ManualInvoke));
  SceneActions::Register("Kel_Tween_Extended.OnEnable_Custom", SceneActions::On(&Kel_Tween_Extended::OnEnable_Custom));
  SceneActions::Register("Kel_Tween_Extended.OnDisable_Custom",
                         SceneActions::On(&Kel_Tween_Extended::OnDisable_Custom));
  SceneActions::RegisterFlag("ToggleAnimation.OnTargetToggleValueChanged",
                             SceneActions::OnFlag(&ToggleAnimation::OnTargetToggleValueChanged));
  // Written out because OnManager takes only methods without parameters, and this one needs the
  // toggle's state. The null check is the same.
  SceneActions::RegisterFlag("UI_Screen_Manager.OnTouchDetect", [](GameObject&, const DataNode&) {
    return [](bool state) {
      if (auto* m = UI_Screen_Manager::instance) m->OnTouchDetect(state);
    };
  });
  SceneActions::Register("UI_Screen_Manager.TouchDetectClicked", OnManager(&UI_Screen_Manager::TouchDetectClicked));
  // The play screen's reload and skip buttons.
  SceneActions::Register("PlayerController.ReloadGame", OnManager(&PlayerController::ReloadGame));
  SceneActions::Register("PlayerController.SkipLevel", OnManager(&PlayerController::SkipLevel));
  // The video-capture build's pour of rings and its two pillars.
  SceneActions::Register("RecordingBuild.GenerateTowers", OnManager(&RecordingBuild::GenerateTowers));
  SceneActions::Register("RecordingBuild.SpwanMovingCubes_VideoRecord",
                         OnManager(&RecordingBuild::SpwanMovingCubes_VideoRecord));
}
