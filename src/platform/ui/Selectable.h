#pragma once
// Base of the widgets a player presses (Button, Toggle). It carries the interactable switch
// and the tints of the pressed and disabled looks, applied to the Graphic on the same
// object when drawn. The UI event system sets the pressed state.
#include "platform/core/Component.h"
#include "platform/math/Color.h"

class Selectable : public Component {
 public:
  bool interactable = true;
  Color normalTint = Color::white();
  Color pressedTint{0.78f, 0.78f, 0.78f, 1};
  Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

  // Held down by the pointer right now.
  bool isPressed() const { return pressed; }
  // Interactable here and under every opacity group, enabled and on a shown canvas.
  bool IsInteractableNow() const;
  // The tint of the current look.
  Color currentTint() const;

  void DescribeForDriver(std::map<std::string, FieldValue>& out) const override;
  void OnDisable() override { pressed = false; }

 private:
  friend class UiEventSystem;
  bool pressed = false;
};
