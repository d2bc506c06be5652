#pragma once
// A colour ramp over 0..1 from colour keys and alpha keys, evaluated by linear
// interpolation between neighbouring keys (trail and particle colours).
#include <vector>

#include "platform/math/Color.h"

class Gradient {
 public:
  struct ColorKey {
    Color color;
    float time;
  };
  struct AlphaKey {
    float alpha;
    float time;
  };

  Gradient() = default;
  // A two-key ramp from `from` to `to`, alpha included.
  Gradient(Color from, Color to);

  std::vector<ColorKey> colorKeys;
  std::vector<AlphaKey> alphaKeys;

  void SetKeys(std::vector<ColorKey> colors, std::vector<AlphaKey> alphas);
  // White and opaque when there are no keys.
  Color Evaluate(float time) const;
};
