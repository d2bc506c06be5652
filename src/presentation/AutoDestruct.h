#pragma once
// Removes its object DestroyTime seconds after it starts: for effects copied during play. An
// object that starts within the first second of the run (a scene object or a template set up
// at load) is left alone.
#include "platform/core/Component.h"

class AutoDestruct : public CloneableComponent<AutoDestruct> {
 public:
  float DestroyTime = 1;

  void Start() override;
};
