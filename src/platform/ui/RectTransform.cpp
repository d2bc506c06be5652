/*
 * Converts between a widget's anchored position, its rectangle in canvas units and screen pixels.
 * Rectangles and scales are asked of UiLayout on each call, so nothing is cached here.
 * ScreenPosition and SetScreenPosition undo each other because both start from the same parent
 * frame and anchor reference.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/UiLayout.h"

Vector2 RectTransform::anchoredPosition() const {
  const Vector3 p = transform().localPosition();
  return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
  const Vector3 old = transform().localPosition();
  // z is carried over, so moving a widget in the plane keeps its depth.
  transform().SetLocalPosition({p.x, p.y, old.z});
}

void RectTransform::Stretch(float inset) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  // The delta counts for both sides together: an inset of 10 makes the object 20 units smaller
  // than its parent, 10 off each edge.
  sizeDelta = {-2 * inset, -2 * inset};
  SetAnchoredPosition({0, 0});
}

UiRect RectTransform::rect() const { return UiLayout::FrameOf(gameObject()).rect; }

UiRect RectTransform::ScreenRect() const {
  const UiFrame f = UiLayout::FrameOf(gameObject());
  return f.ToScreen(f.rect);
}

Vector2 RectTransform::UnitsToPixels() const { return UiLayout::FrameOf(gameObject()).scale; }

namespace {
UiFrame ParentFrame(const RectTransform& rt) {
  if (const Transform* p = rt.transform().parent()) return UiLayout::FrameOf(p->gameObject());
  UiFrame f;
  f.rect = {0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
  return f;
}

// The point of the parent's rectangle the anchored position is measured from.
Vector2 AnchorReference(const RectTransform& rt, const UiRect& pr) {
  const Vector2 aMin{pr.x + rt.anchorMin.x * pr.width, pr.y + rt.anchorMin.y * pr.height};
  const Vector2 aMax{pr.x + rt.anchorMax.x * pr.width, pr.y + rt.anchorMax.y * pr.height};
  // With anchors 0 and 1, pivot 0.5 and a parent 200 wide at x 0 this gives x 100; when the
  // anchors meet, the pivot drops out.
  return {aMin.x + (aMax.x - aMin.x) * rt.pivot.x, aMin.y + (aMax.y - aMin.y) * rt.pivot.y};
}
}  // namespace

Vector2 RectTransform::ScreenPosition() const {
  const UiFrame parent = ParentFrame(*this);
  return parent.ToScreen(AnchorReference(*this, parent.rect) + anchoredPosition());
}

void RectTransform::SetScreenPosition(Vector2 pixels) {
  const UiFrame parent = ParentFrame(*this);
  // A parent scaled to zero cannot be divided back into units, so the widget stays where it is.
  if (parent.scale.x == 0 || parent.scale.y == 0) return;
  const Vector2 units{(pixels.x - parent.offset.x) / parent.scale.x, (pixels.y - parent.offset.y) / parent.scale.y};
  SetAnchoredPosition(units - AnchorReference(*this, parent.rect));
}
