#include "ui/ToggleAnimation.h"

#include "platform/core/Scene.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/TweenAnimation.h"

void ToggleAnimation::Awake() {
  toggle = GetComponent<Toggle>();
  if (!toggle) return;
  const ComponentHandle self = handle();
  Scene* s = &scene();
  toggle->onValueChanged.Add([s, self](bool on) {
    if (auto* a = s->Get<ToggleAnimation>(self)) a->OnTargetToggleValueChanged(on);
  });
}

void ToggleAnimation::Start() {
  if (toggle) OnTargetToggleValueChanged(toggle->isOn());
}

void ToggleAnimation::OnTargetToggleValueChanged(bool isOn) {
  if (!targetDT) return;
  if (isOn)
    targetDT->PlayForward();
  else
    targetDT->PlayBackwards();
}

void ToggleAnimation::DescribeForDriver(std::map<std::string, FieldValue>& out) const {
  out["ToggleAnimation.isOn"] = FieldValue(toggle && toggle->isOn());
}
