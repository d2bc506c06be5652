#pragma once
// Base of every drawn widget: its tint and whether it stops the pointer. Only buttons,
// toggles, scroll views and the touch area react to the pointer; a graphic with
// `raycastTarget` set takes the pointer without reacting (a modal panel's backdrop), so
// nothing behind it sees the press.
#include "platform/core/Component.h"
#include "platform/math/Color.h"

class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycastTarget = false;
};
