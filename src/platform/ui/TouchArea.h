#pragma once
// The full-screen area behind the HUD that turns presses nobody else takes into game input:
// onTouch(true) when a finger goes down on it, onTouch(false) when that finger is lifted
// (wherever it is lifted), and onClick for a press and release both over it. It only gets
// the pointer when no button, toggle, scroll view or blocking graphic above it does.
#include "platform/core/Component.h"
#include "platform/core/Event.h"

class TouchArea : public Component {
 public:
  Event<bool> onTouch;
  Event<> onClick;

  bool isPressed() const { return pressed; }

  std::unique_ptr<Component> Clone() const override { return std::make_unique<TouchArea>(*this); }

 private:
  friend class UiEventSystem;
  bool pressed = false;
};
