#pragma once
// Layout of a UI object inside its parent's rectangle, so that one screen description fits
// tall and less tall phones alike. The anchors are fractions of the parent's rectangle; with
// both anchors equal the object keeps its size, with them apart it stretches with the parent
// by `sizeDelta`. The pivot is the point that sits at the anchored position and around which
// the object's scale applies.
//
// The anchored position is the transform's local x/y, so position and scale tweens of the
// transform move and scale widgets. Sizes and positions are canvas units; the canvas maps
// them to screen pixels (see Canvas).
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

// A rectangle in screen pixels (origin bottom left) or in canvas units.
struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;

  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  Vector2 size() const { return {width, height}; }
  // An empty rect (a zero-sized navigation trigger) contains no point, not even its corner.
  bool Contains(Vector2 p) const {
    return width > 0 && height > 0 && p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  bool operator==(const UiRect&) const = default;
};

class RectTransform : public CloneableComponent<RectTransform> {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100, 100};  // size when the anchors meet; growth beyond the anchors otherwise

  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 p);

  // Shorthands for the common layouts.
  void SetAnchors(Vector2 min, Vector2 max) { anchorMin = min, anchorMax = max; }
  // Fills the parent, `inset` canvas units in from every edge.
  void Stretch(float inset = 0);

  // This object's rectangle in its own canvas units (before its scale), and on screen.
  UiRect rect() const;
  UiRect ScreenRect() const;
  // Canvas units to screen pixels for this object, scales of the object and its parents included.
  Vector2 UnitsToPixels() const;
  // Where the pivot is on screen, and the anchored position that puts it at a screen point
  // (a coin flying to the wallet label, an icon over a 3D object).
  Vector2 ScreenPosition() const;
  void SetScreenPosition(Vector2 pixels);
};
