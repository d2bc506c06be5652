/*
 * Grades a colour by converting it to hue, saturation and value, changing the last two, and
 * converting back before the cast is mixed in. Read checks the limits that Apply relies on to keep
 * the order of brightness.
 */
#include "presentation/ColorGrade.h"

#include <algorithm>
#include <cmath>

#include "platform/core/DataNode.h"

ColorGrade::Hsv ColorGrade::ToHsv(Color c) {
  const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
  const float d = hi - lo;
  Hsv out{0, hi > 0 ? d / hi : 0, hi};
  // Greys have no hue; leaving here with hue 0 also avoids dividing by zero.
  if (d <= 0) return out;
  float h;
  if (hi == c.r)
    h = std::fmod((c.g - c.b) / d, 6.0f);
  else if (hi == c.g)
    h = (c.b - c.r) / d + 2;
  else
    h = (c.r - c.g) / d + 4;
  // Reds leaning to blue come out negative: (1, 0, 0.5) gives -30, stored as 330.
  out.h = h * 60 < 0 ? h * 60 + 360 : h * 60;
  return out;
}

Color ColorGrade::FromHsv(Hsv hsv, float alpha) {
  const float c = hsv.v * hsv.s;
  const float hp = std::fmod(hsv.h, 360.0f) / 60;
  const float x = c * (1 - std::fabs(std::fmod(hp, 2.0f) - 1));
  float r = 0, g = 0, b = 0;
  // Each case is a 60-degree sector. Hue 220 with s 0.75 and v 0.8 falls in sector 3 and gives
  // (0.2, 0.4, 0.8).
  switch (static_cast<int>(hp)) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
  }
  const float m = hsv.v - c;
  return {r + m, g + m, b + m, alpha};
}

Color ColorGrade::Apply(Color c) const {
  if (IsIdentity()) return c;
  Hsv hsv = ToHsv(c);
  // With lift 0.1 and top 0.7, a value of 0.5 becomes 0.4.
  hsv.v = lift + (top - lift) * std::clamp(hsv.v, 0.0f, 1.0f);
  hsv.s = std::clamp(hsv.s * saturation, 0.0f, 1.0f);
  const Color graded = FromHsv(hsv, c.a);
  const Color mixed = Color::Lerp(graded, cast, castShare);
  return mixed.WithAlpha(c.a);
}

ColorGrade ColorGrade::Read(const DataNode& node) {
  ColorGrade grade;
  const auto number = [&](const char* key, float& out) {
    if (node.Has(key)) out = node[key].AsFloat();
  };
  number("top", grade.top);
  number("lift", grade.lift);
  number("saturation", grade.saturation);
  number("castShare", grade.castShare);
  if (node.Has("cast")) grade.cast = node["cast"].AsColor();
  // Written as a negated condition so that NaN is rejected too.
  if (!(grade.lift >= 0 && grade.lift < grade.top && grade.top <= 1))
    throw DataError(node.Describe() + ": needs 0 <= lift < top <= 1");
  if (!(grade.castShare >= 0 && grade.castShare <= 1)) throw DataError(node.Describe() + ": castShare lies in 0..1");
  if (!(grade.saturation >= 0)) throw DataError(node.Describe() + ": saturation must not be negative");
  return grade;
}
