#pragma once
// Base of the widgets a player presses (Button, Toggle). It carries the interactable switch
// and the tints of the pressed and disabled looks, applied to the Graphic on the same
// object when drawn. The UI event system sets the pressed state. With `pressedScale` below 1
// the drawing sinks to that scale while held and springs back when let go (hit testing keeps
// the resting size, so a press at the edge still lands).
#include "platform/core/Component.h"
#include "platform/math/Color.h"

class Selectable : public Component {
 public:
  bool interactable = true;
  Color normalTint = Color::white();
  Color pressedTint{0.78f, 0.78f, 0.78f, 1};
  Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};
  float pressedScale = 1;

  // Held down by the pointer right now.
  bool isPressed() const { return pressed; }
  // Interactable here and under every opacity group, enabled and on a shown canvas.
  bool IsInteractableNow() const;
  // The tint of the current look.
  Color currentTint() const;
  // The drawn scale now: on the way down to pressedScale while held, springing back after.
  float visualScale() const;

  void DescribeForDriver(std::map<std::string, FieldValue>& out) const override;
  void OnDisable() override { pressed = false; }

 private:
  friend class UiEventSystem;
  void SetPressed(bool on);
  bool pressed = false;
  double pressChangedAt = -1e9;  // unscaled time of the last press or release
};
