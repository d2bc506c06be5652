#pragma once
// A developer label that shows a number in the game's short number format, every frame.
#include "platform/core/Component.h"
#include "platform/core/ObjectHandle.h"

class scrCounter_Test : public Component {
 public:
  double number = 0;
  ComponentHandle text;  // Label

  void Awake() override;
  void Update() override;
};
