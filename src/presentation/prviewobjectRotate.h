#pragma once
// Spins a character model in a preview (the carousel's middle model) about its own axes by a
// fixed amount every frame, so the spin follows the frame rate.
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

class prviewobjectRotate : public Component {
 public:
  Vector3 rotationAmount{0, 1, 0};  // degrees per frame

  void Awake() override;
  void Update() override;
};
