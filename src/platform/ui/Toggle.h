#pragma once
// An on/off switch. A click flips it and raises onValueChanged with the new state; setting
// the state from code raises it too when the state changes (SetIsOnWithoutNotify does not).
// `graphic`, when set, is the object shown exactly while the toggle is on (a check mark);
// without one the toggle draws as a sliding switch.
#include "platform/core/Event.h"
#include "platform/core/ObjectHandle.h"
#include "platform/ui/Selectable.h"

class GameObject;

class Toggle : public Selectable {
 public:
  Event<bool> onValueChanged;
  ObjectHandle graphic;

  bool isOn() const { return on; }
  void SetIsOn(bool value);
  void SetIsOnWithoutNotify(bool value);

  void Awake() override { ShowGraphic(); }
  std::unique_ptr<Component> Clone() const override { return std::make_unique<Toggle>(*this); }
  void DescribeForDriver(std::map<std::string, FieldValue>& out) const override;

 private:
  void ShowGraphic();
  bool on = false;
};
