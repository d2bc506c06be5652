#pragma once
// Where UI objects are on screen and which of them are shown. Layout is computed on demand
// from the canvas down (nothing is cached, so a moved or rescaled widget is right at once);
// the pointer routing and the drawing both walk the same list of entries, so what is drawn
// on top is also what takes the pointer first.
#include <vector>

#include "platform/ui/RectTransform.h"

class Canvas;
class GameObject;

// Maps an object's canvas units to screen pixels: pixel = unit * scale + offset.
struct UiFrame {
  UiRect rect;  // the object's rectangle in its own units
  Vector2 scale{1, 1};
  Vector2 offset{0, 0};

  Vector2 ToScreen(Vector2 p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
  UiRect ToScreen(const UiRect& r) const;
};

UiRect Intersect(const UiRect& a, const UiRect& b);

class UiLayout {
 public:
  struct Entry {
    GameObject* object = nullptr;
    UiFrame frame;
    UiRect screenRect;
    float alpha = 1;             // product of the opacity groups above
    bool interactable = true;    // every opacity group above is interactable
    bool blocksRaycasts = true;  // every opacity group above lets the pointer hit
    float canvasScale = 1;       // screen pixels per canvas unit of the root canvas
    UiRect clip;                 // visible part of the screen (scroll views cut their content)
    bool clipped = false;        // false: `clip` is the whole screen
    // Drawing only (hit testing ignores it): a held button's sink, which its children share,
    // as drawn(p) = p * visualScale + visualOffset in screen pixels.
    float visualScale = 1;
    Vector2 visualOffset{0, 0};
    // The pointer at `p` is over the visible part of this object.
    bool Hits(Vector2 p) const { return screenRect.Contains(p) && (!clipped || clip.Contains(p)); }
  };

  static UiFrame RootFrame(const Canvas& canvas);
  static UiFrame ChildFrame(const UiFrame& parent, const RectTransform& rt);
  // The frame of any object, found by walking up to its canvas.
  static UiFrame FrameOf(const GameObject& object);

  // Every object below every shown canvas, in drawing order (back to front).
  static std::vector<Entry> Collect();
  // The entry of one object as Collect would give it; false when the object is not shown.
  static bool Describe(const GameObject& object, Entry& out);

  // Active, under a canvas, and no canvas on the way up is disabled.
  static bool IsShown(const GameObject& object);
};
