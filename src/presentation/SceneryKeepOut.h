#pragma once
// Keeps the floating cubes of the backdrop out from behind the interface: each frame every
// child cube is projected onto the screen, and one that would show behind a shown widget
// of `zones` (the HUD labels, the coin pill, the menu's logo …) shrinks away, growing back
// once the camera has carried it clear. The cubes keep their places; only their size eases.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ObjectHandle.h"
#include "platform/math/Vector3.h"

struct UiRect;

class SceneryKeepOut : public Component {
 public:
  std::vector<std::string> zones;  // scene paths of the widgets kept clear
  float margin = 24;               // screen pixels around each widget
  float easeSeconds = 0.25f;       // time to shrink away or grow back

  void LateUpdate() override;
  // Whether a circle on screen (pixels, origin bottom left) touches one of the shown zones.
  bool Blocked(Vector2 center, float radius);

 private:
  struct Cube {
    ObjectHandle object;
    Vector3 scale;
    float presence = 1;
  };
  std::vector<Cube> cubes;
  std::vector<ObjectHandle> zoneObjects;
  bool resolved = false;
  void Resolve();
};
