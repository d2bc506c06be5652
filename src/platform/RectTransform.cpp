/*
 * Keeps a UI element's position in its transform's local x and y, and asks UiLayout for the
 * resulting frame on each call.
 */
#include "platform/RectTransform.h"

#include "platform/GameObject.h"
#include "platform/UiLayout.h"

Vector2 RectTransform::anchoredPosition() const {
  const Vector3 p = transform().localPosition();
  return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
  const Vector3 old = transform().localPosition();
  transform().SetLocalPosition({p.x, p.y, old.z});
}

void RectTransform::Stretch(float inset) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  // The size is relative to the stretched anchors: inset 10 in a parent 200 wide gives 200 - 20 =
  // 180.
  sizeDelta = {-2 * inset, -2 * inset};
  SetAnchoredPosition({0, 0});
}

UiRect RectTransform::rect() const { return UiLayout::FrameOf(gameObject()).rect; }

UiRect RectTransform::ScreenRect() const {
  const UiFrame f = UiLayout::FrameOf(gameObject());
  return f.ToScreen(f.rect);
}

Vector2 RectTransform::UnitsToPixels() const { return UiLayout::FrameOf(gameObject()).scale; }
