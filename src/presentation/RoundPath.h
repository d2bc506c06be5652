#pragma once
// Moves its object around an ellipse in the parent's x–y plane.
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

class RoundPath : public CloneableComponent<RoundPath> {
 public:
  Vector3 center{0, 1, 0};
  float radiusA = 5;   // along x
  float radiusB = 10;  // along y
  float speed = 1;     // radians per second
  float angle = 0;     // radians

  void Awake() override;
  void Update() override;
};
