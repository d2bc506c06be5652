/*
 * Draws each icon from filled and stroked primitives in a single colour. DrawIconShape fits the
 * largest centred square into the given rectangle and hands it as a Box to the code for the shape.
 * The shapes use unit coordinates and let Box scale positions and lengths, so an icon grows with
 * its square, line widths included. With one colour, inner detail comes from gaps and rings rather
 * than contrast.
 */
#include "platform/ui/UiIconShapes.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kPi = 3.14159265f;

// Shapes are laid out in a unit square (0..1, y down) mapped onto the icon's square.
struct Box {
  ImVec2 origin;
  float size;
  // P scales and shifts a point, L only scales a length: with origin (20, 0) and size 60, P(0.5,
  // 0.5) is (50, 30) and L(0.1) is 6.
  ImVec2 P(float x, float y) const { return {origin.x + x * size, origin.y + y * size}; }
  float L(float v) const { return v * size; }
};

void Stroke(ImDrawList* dl, const Box& b, std::initializer_list<ImVec2> pts, ImU32 col, float width) {
  for (const ImVec2& p : pts) dl->PathLineTo(b.P(p.x, p.y));
  // PathStroke also empties the path, so the next stroke starts afresh.
  dl->PathStroke(col, 0, b.L(width));
  // Round ends and joints.
  for (const ImVec2& p : pts) dl->AddCircleFilled(b.P(p.x, p.y), b.L(width) * 0.5f, col, 12);
}

void Gear(ImDrawList* dl, const Box& b, ImU32 col) {
  const ImVec2 c = b.P(0.5f, 0.5f);
  constexpr int kTeeth = 8;
  for (int i = 0; i < kTeeth; ++i) {
    const float t = static_cast<float>(i) / kTeeth * 2 * kPi;
    const float half = 0.2f;  // half the tooth's angular width at its root
    auto at = [&](float r, float a) { return ImVec2(c.x + std::cos(a) * b.L(r), c.y + std::sin(a) * b.L(r)); };
    // Each tooth narrows outward and starts at radius 0.3, inside the ring drawn below, which
    // spans 0.17 to 0.34, so the two join.
    dl->AddQuadFilled(at(0.3f, t - half), at(0.47f, t - half * 0.65f), at(0.47f, t + half * 0.65f), at(0.3f, t + half),
                      col);
  }
  // A ring, so the button's face shows through the middle.
  dl->AddCircle(c, b.L(0.255f), col, 40, b.L(0.17f));
}

void Reload(ImDrawList* dl, const Box& b, ImU32 col) {
  const ImVec2 c = b.P(0.5f, 0.52f);
  const float r = b.L(0.3f);
  // With y down, angles grow clockwise: the arc runs from -63 to 243 degrees and leaves a 54
  // degree gap at the top.
  const float start = -kPi * 0.35f, end = kPi * 1.35f;
  dl->PathArcTo(c, r, start, end, 40);
  dl->PathStroke(col, 0, b.L(0.13f));
  // Arrow head at the start of the arc, pointing along it.
  const ImVec2 tip(c.x + std::cos(start) * r, c.y + std::sin(start) * r);
  const ImVec2 along(-std::sin(start), std::cos(start));  // direction of increasing angle
  const ImVec2 out(std::cos(start), std::sin(start));
  const float s = b.L(0.2f);
  // The point reaches 0.22 back into the gap, while the base, 0.4 wide, sits 0.04 inside the arc
  // and covers its end.
  dl->AddTriangleFilled(ImVec2(tip.x - along.x * s * 1.1f, tip.y - along.y * s * 1.1f),
                        ImVec2(tip.x + out.x * s + along.x * s * 0.2f, tip.y + out.y * s + along.y * s * 0.2f),
                        ImVec2(tip.x - out.x * s + along.x * s * 0.2f, tip.y - out.y * s + along.y * s * 0.2f), col);
}

void Skip(ImDrawList* dl, const Box& b, ImU32 col) {
  dl->AddTriangleFilled(b.P(0.12f, 0.22f), b.P(0.46f, 0.5f), b.P(0.12f, 0.78f), col);
  // Starts at 0.42, left of the first triangle's tip at 0.46, so the two join; the bar then begins
  // at this tip.
  dl->AddTriangleFilled(b.P(0.42f, 0.22f), b.P(0.76f, 0.5f), b.P(0.42f, 0.78f), col);
  dl->AddRectFilled(b.P(0.76f, 0.22f), b.P(0.88f, 0.78f), col, b.L(0.04f));
}

void Music(ImDrawList* dl, const Box& b, ImU32 col) {
  dl->AddCircleFilled(b.P(0.3f, 0.74f), b.L(0.13f), col, 24);
  dl->AddCircleFilled(b.P(0.72f, 0.66f), b.L(0.13f), col, 24);
  // Each stem's right edge lines up with its note head's: 0.3 + 0.13 = 0.43 and 0.72 + 0.13 =
  // 0.85.
  dl->AddRectFilled(b.P(0.36f, 0.22f), b.P(0.43f, 0.74f), col);
  dl->AddRectFilled(b.P(0.78f, 0.14f), b.P(0.85f, 0.66f), col);
  dl->AddQuadFilled(b.P(0.36f, 0.22f), b.P(0.85f, 0.14f), b.P(0.85f, 0.28f), b.P(0.36f, 0.36f), col);
}

void Sound(ImDrawList* dl, const Box& b, ImU32 col) {
  dl->AddRectFilled(b.P(0.12f, 0.38f), b.P(0.3f, 0.62f), col, b.L(0.03f));
  dl->AddQuadFilled(b.P(0.26f, 0.38f), b.P(0.5f, 0.18f), b.P(0.5f, 0.82f), b.P(0.26f, 0.62f), col);
  const ImVec2 c = b.P(0.5f, 0.5f);
  // Two sound waves of 108 degrees, each stroked on its own so that no line connects them.
  for (float r : {0.17f, 0.32f}) {
    dl->PathArcTo(c, b.L(r), -kPi * 0.3f, kPi * 0.3f, 16);
    dl->PathStroke(col, 0, b.L(0.08f));
  }
}

void Haptics(ImDrawList* dl, const Box& b, ImU32 col) {
  dl->AddRect(b.P(0.33f, 0.14f), b.P(0.67f, 0.86f), col, b.L(0.08f), 0, b.L(0.08f));
  dl->AddRectFilled(b.P(0.45f, 0.74f), b.P(0.55f, 0.78f), col, b.L(0.02f));
  for (float side : {-1.0f, 1.0f}) {
    // Mirrors the zigzag: the left one runs between x 0.23 and 0.09, the right one between 0.77
    // and 0.91.
    const float x0 = 0.5f + side * 0.27f, x1 = 0.5f + side * 0.41f;
    Stroke(dl, b, {ImVec2(x0, 0.32f), ImVec2(x1, 0.41f), ImVec2(x0, 0.5f), ImVec2(x1, 0.59f), ImVec2(x0, 0.68f)}, col,
           0.06f);
  }
}

void Hand(ImDrawList* dl, const Box& b, ImU32 col) {
  // A pointing finger over a rounded palm, seen from the back of the hand.
  dl->AddRectFilled(b.P(0.36f, 0.06f), b.P(0.54f, 0.62f), col, b.L(0.09f));
  dl->AddRectFilled(b.P(0.3f, 0.46f), b.P(0.86f, 0.94f), col, b.L(0.16f));
  dl->AddRectFilled(b.P(0.54f, 0.36f), b.P(0.69f, 0.6f), col, b.L(0.075f));
  dl->AddRectFilled(b.P(0.69f, 0.4f), b.P(0.84f, 0.62f), col, b.L(0.075f));
  dl->AddQuadFilled(b.P(0.12f, 0.5f), b.P(0.22f, 0.44f), b.P(0.42f, 0.66f), b.P(0.34f, 0.78f), col);
  // Centred on the midpoint of the thumb's outer edge, rounding its tip.
  dl->AddCircleFilled(b.P(0.17f, 0.47f), b.L(0.06f), col, 12);
}

void Play(ImDrawList* dl, const Box& b, ImU32 col) {
  dl->AddTriangleFilled(b.P(0.26f, 0.16f), b.P(0.84f, 0.5f), b.P(0.26f, 0.84f), col);
}
// A five-pointed star, point up: a pentagon core and one triangle per point.
void Star(ImDrawList* dl, const Box& b, ImU32 col) {
  constexpr float kPi = 3.14159265f;
  const auto at = [&](float radius, int i) {
    // Steps of 36 degrees from straight up: even i with the outer radius are points, odd i with
    // the inner radius the notches between.
    const float t = -kPi / 2 + static_cast<float>(i) * kPi / 5;
    return b.P(0.5f + radius * std::cos(t), 0.54f + radius * std::sin(t));
  };
  constexpr float outer = 0.48f, inner = 0.2f;
  for (int i = 0; i < 5; ++i) dl->AddTriangleFilled(at(inner, 2 * i - 1), at(outer, 2 * i), at(inner, 2 * i + 1), col);
  // Fans from inner corner 1 over (3, 5), (5, 7) and (7, 9), filling the pentagon with three
  // triangles.
  for (int i = 1; i < 4; ++i) dl->AddTriangleFilled(at(inner, 1), at(inner, 2 * i + 1), at(inner, 2 * i + 3), col);
}
// A cup on a stem and a foot, with its two handles.
void Trophy(ImDrawList* dl, const Box& b, ImU32 col) {
  dl->AddRectFilled(b.P(0.26f, 0.12f), b.P(0.74f, 0.3f), col);
  dl->AddTriangleFilled(b.P(0.26f, 0.3f), b.P(0.74f, 0.3f), b.P(0.5f, 0.62f), col);
  // The circle spans x 0.26 to 0.74, the same width as the rim, and bulges the triangle into a
  // bowl.
  dl->AddCircleFilled(b.P(0.5f, 0.34f), b.L(0.24f), col, 24);
  dl->AddCircle(b.P(0.24f, 0.3f), b.L(0.12f), col, 16, b.L(0.07f));
  dl->AddCircle(b.P(0.76f, 0.3f), b.L(0.12f), col, 16, b.L(0.07f));
  dl->AddRectFilled(b.P(0.45f, 0.56f), b.P(0.55f, 0.76f), col);
  dl->AddRectFilled(b.P(0.28f, 0.76f), b.P(0.72f, 0.88f), col, b.L(0.04f));
}
// A wrapped box with its lid, the ribbon across both and a bow on top.
void Gift(ImDrawList* dl, const Box& b, ImU32 col) {
  // The ribbon is the empty space: a vertical gap from x 0.46 to 0.54 and a horizontal one from y
  // 0.52 to 0.56.
  dl->AddRectFilled(b.P(0.16f, 0.4f), b.P(0.46f, 0.52f), col, b.L(0.03f));
  dl->AddRectFilled(b.P(0.54f, 0.4f), b.P(0.84f, 0.52f), col, b.L(0.03f));
  dl->AddRectFilled(b.P(0.22f, 0.56f), b.P(0.46f, 0.88f), col, b.L(0.03f));
  dl->AddRectFilled(b.P(0.54f, 0.56f), b.P(0.78f, 0.88f), col, b.L(0.03f));
  dl->AddCircle(b.P(0.38f, 0.28f), b.L(0.1f), col, 16, b.L(0.06f));
  dl->AddCircle(b.P(0.62f, 0.28f), b.L(0.1f), col, 16, b.L(0.06f));
}
}  // namespace

void DrawIconShape(ImDrawList* dl, ImVec2 a, ImVec2 b, Icon::Shape shape, ImU32 col) {
  const float size = std::min(b.x - a.x, b.y - a.y);
  // Also ends here for an inverted rectangle, whose size is negative.
  if (size <= 1) return;
  // A 100 by 60 rectangle gives size 60 and shifts the origin 20 to the right.
  const Box box{ImVec2((a.x + b.x - size) * 0.5f, (a.y + b.y - size) * 0.5f), size};
  switch (shape) {
    case Icon::Shape::Gear:
      return Gear(dl, box, col);
    case Icon::Shape::Reload:
      return Reload(dl, box, col);
    case Icon::Shape::Skip:
      return Skip(dl, box, col);
    case Icon::Shape::Close:
      // Two calls, since a single one would join the diagonals into one line.
      Stroke(dl, box, {ImVec2(0.24f, 0.24f), ImVec2(0.76f, 0.76f)}, col, 0.15f);
      return Stroke(dl, box, {ImVec2(0.76f, 0.24f), ImVec2(0.24f, 0.76f)}, col, 0.15f);
    case Icon::Shape::Music:
      return Music(dl, box, col);
    case Icon::Shape::Sound:
      return Sound(dl, box, col);
    case Icon::Shape::Haptics:
      return Haptics(dl, box, col);
    case Icon::Shape::Hand:
      return Hand(dl, box, col);
    case Icon::Shape::Play:
      return Play(dl, box, col);
    case Icon::Shape::Check:
      return Stroke(dl, box, {ImVec2(0.2f, 0.52f), ImVec2(0.42f, 0.74f), ImVec2(0.8f, 0.28f)}, col, 0.14f);
    case Icon::Shape::Slash:
      return Stroke(dl, box, {ImVec2(0.16f, 0.16f), ImVec2(0.84f, 0.84f)}, col, 0.12f);
    case Icon::Shape::Star:
      return Star(dl, box, col);
    case Icon::Shape::Trophy:
      return Trophy(dl, box, col);
    case Icon::Shape::Gift:
      return Gift(dl, box, col);
  }
}
