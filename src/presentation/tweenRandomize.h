#pragma once
// Gives the scene tween animation on the same object a duration drawn from duratoinRange when
// the object is created, so a row of identical animations drifts out of step.
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

class tweenRandomize : public CloneableComponent<tweenRandomize> {
 public:
  Vector2 duratoinRange{0.5f, 1.0f};  // minimum and maximum seconds

  void Awake() override;
};
