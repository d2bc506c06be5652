#pragma once
// A look that replaces an image's normal one, shared by every image that uses it (the
// greyed look of locked store entries and level buttons).
#include <string>

#include "platform/math/Color.h"

struct UiMaterial {
  std::string name;
  bool greyscale = false;       // draw the image's colours, and a picture's texels, as their brightness
  Color tint = Color::white();  // multiplies the image's colour after the greyscale step
  float brightness = 1;         // scales the colour channels (not alpha)

  // The colour an image of colour `c` shows with this material; a picture's texels are greyed
  // by the renderer and then multiplied by it.
  Color Apply(Color c) const {
    if (greyscale) {
      const float g = c.grayscale();
      c = {g, g, g, c.a};
    }
    c = c * tint;
    return {c.r * brightness, c.g * brightness, c.b * brightness, c.a};
  }
};
