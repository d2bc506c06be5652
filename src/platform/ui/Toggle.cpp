/*
 * Keeps the on state and the visibility of the graphic object in step, and notifies listeners
 * after both are updated.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

void Toggle::SetIsOn(bool value) {
  if (value == on) return;
  SetIsOnWithoutNotify(value);
  onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
  on = value;
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  // Before Awake the state is only stored; Awake calls this again to show it.
  if (!graphic.valid() || !isAwake()) return;
  if (GameObject* g = scene().Get(graphic)) g->SetActive(on);
}

void Toggle::DescribeForDriver(std::map<std::string, FieldValue>& out) const {
  Selectable::DescribeForDriver(out);
  out["isOn"] = FieldValue(on);
}
