#pragma once
// Falling snow over the board: keeps its emitter (a ParticleSystem on the same object, a
// flat disc of flakes) a little above and ahead of the main camera, level with the world,
// so the flakes fall through whatever the camera sees. The emitter starts full, so a board
// shown for the first time is already snowed on.
#include "platform/core/Component.h"

class Snowfall : public CloneableComponent<Snowfall> {
 public:
  float ahead = 30;   // along the camera's view, world units
  float height = 14;  // above that point

  void OnEnable() override;
  void LateUpdate() override;

 private:
  void Follow();
};
