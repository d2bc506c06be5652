#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UiLayout.h"

bool Selectable::IsInteractableNow() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  UiLayout::Entry e;
  return UiLayout::Describe(gameObject(), e) && e.interactable;
}

Color Selectable::currentTint() const {
  if (!interactable) return disabledTint;
  return pressed ? pressedTint : normalTint;
}

void Selectable::DescribeForDriver(std::map<std::string, FieldValue>& out) const {
  out["interactable"] = FieldValue(interactable);
}
