#pragma once
// A developer overlay for comparing the game screen with a mockup: each call steps the
// overlay through five opacities (0, ¼, ½, ¾, 1) and back to hidden, and the camera that
// draws the mockup shows in every step but the hidden one.
#include <cstdint>

#include "platform/core/Component.h"

class GameObject;
class OpacityGroup;

class MockupImage : public Component {
 public:
  int32_t currentState = 0;  // 0..4
  OpacityGroup* cGroup = nullptr;
  GameObject* mockupCamera = nullptr;

  void Awake() override;
  void UpdateCanavas();
};
