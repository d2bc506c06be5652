#pragma once
// A colour grade that changes the light a colour is seen in without changing what colour it
// is: each hue stays where it is, and the brightness is squeezed into [lift, top] in the
// same order, so light colours stay lighter than dark ones and dark colours do not sink to
// black. A small share of a tint colour is mixed in afterwards (a cool cast at night).
#include "platform/math/Color.h"

class DataNode;

struct ColorGrade {
  float top = 1;         // brightness a full-bright colour ends at
  float lift = 0;        // brightness black ends at
  float saturation = 1;  // multiplies the saturation
  Color cast = Color::white();
  float castShare = 0;  // 0: no cast

  bool IsIdentity() const { return top == 1 && lift == 0 && saturation == 1 && castShare == 0; }
  Color Apply(Color c) const;
  // A grade from the scene data ("top", "lift", "saturation", "cast", "castShare"; each may be
  // left out). Throws DataError naming the field when the values make no grade.
  static ColorGrade Read(const DataNode& node);

  // Hue in degrees [0, 360), saturation and value in [0, 1], of an RGB colour.
  struct Hsv {
    float h = 0, s = 0, v = 0;
  };
  static Hsv ToHsv(Color c);
  static Color FromHsv(Hsv hsv, float alpha);
};
