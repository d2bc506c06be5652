/*
 * Awake finds the toggle and subscribes to its changes, and Start sends the current state through
 * the same handler, so both paths end in one play call.
 */
#include "ui/ToggleAnimation.h"

#include "platform/core/Scene.h"
#include "platform/ui/ComponentListener.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/TweenAnimation.h"

void ToggleAnimation::Awake() {
  toggle = GetComponent<Toggle>();
  if (toggle) ListenWith(toggle->onValueChanged, *this, &ToggleAnimation::OnTargetToggleValueChanged);
}

void ToggleAnimation::Start() {
  if (toggle) OnTargetToggleValueChanged(toggle->isOn());
}

void ToggleAnimation::OnTargetToggleValueChanged(bool isOn) {
  // Without an animation assigned, toggle changes do nothing.
  if (!targetDT) return;
  if (isOn)
    targetDT->PlayForward();
  else
    targetDT->PlayBackwards();
}

void ToggleAnimation::DescribeForDriver(std::map<std::string, FieldValue>& out) const {
  out["ToggleAnimation.isOn"] = FieldValue(toggle && toggle->isOn());
}
