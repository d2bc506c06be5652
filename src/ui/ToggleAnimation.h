#pragma once
// Plays a scene tween animation forward when the toggle on the same object turns on and
// backward when it turns off (a switch's knob sliding across). When it starts it shows the
// toggle's state once, as the toggle may have been set before this component existed.
#include "platform/core/Component.h"

class Toggle;
class TweenAnimation;

class ToggleAnimation : public Component {
 public:
  TweenAnimation* targetDT = nullptr;
  Toggle* toggle = nullptr;  // looked up when created

  void Awake() override;
  void Start() override;
  void OnTargetToggleValueChanged(bool isOn);
  void DescribeForDriver(std::map<std::string, FieldValue>& out) const override;
};
