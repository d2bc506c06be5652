#pragma once
// Turns a screen's appearing and disappearing into two events of its own, c_OnEnable and
// c_OnDisable, to which the scene attaches the cross-promotion's actions. It listens to the
// screen's Kel_Events (its enable and direct-disable events) and to the screen element (the
// start of its show and hide animations). With HIDE the two are swapped; ONLYHIDE raises
// c_OnDisable when the screen is enabled and nothing else. Without a Kel_Events, or with
// useKelEvent clear, switching the object off raises c_OnDisable.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Event.h"
#include "platform/ui/SceneActions.h"

class Kel_Events;
class UiScreen;

class kel_crosspromo : public Component {
 public:
#define KEL_CROSSPROMO_TARGETACTION_MEMBERS(X) X(SHOW) X(HIDE) X(ONLYHIDE)
  BRIMFOLD_CLASS_ENUM(_TARGETACTION, int32_t, KEL_CROSSPROMO_TARGETACTION_MEMBERS, TargetActionNames)

  _TARGETACTION TARGETACTION = _TARGETACTION::SHOW;
  Kel_Events* kelevent = nullptr;
  bool useKelEvent = true;
  SceneEvent c_OnEnable;
  SceneEvent c_OnDisable;
  UiScreen* uiElement = nullptr;

  void Awake() override;
  void OnDisable() override;
  void DescribeForDriver(std::map<std::string, FieldValue>& out) const override;

 private:
  void Attach(Event<>& source, bool raisesEnable);
  void RaiseEnable() { c_OnEnable.Invoke(); }
  void RaiseDisable() { c_OnDisable.Invoke(); }
};
