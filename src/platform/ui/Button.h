#pragma once
// A pressable widget: a press and a release over it while it is interactable raise onClick
// once. Drawn through the Image or label on the same object with the pressed look.
#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

class Button : public Selectable {
 public:
  Event<> onClick;

  // Raises onClick as a tap would, whatever the button's state (scene events, navigation).
  void RaiseClick() { onClick.Invoke(); }

  std::unique_ptr<Component> Clone() const override { return std::make_unique<Button>(*this); }
};
