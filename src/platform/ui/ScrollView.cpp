/*
 * Moves a content rectangle within a viewport by drag, glide or normalized position. Edges are
 * compared in screen pixels, and the resulting moves are converted to the units of the content's
 * parent just before they are applied. Glide feeds its decaying velocity through DragBy, so both
 * obey the same axis locks and edge limits. The content is held by handle and looked up again on
 * each use.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

namespace {
// Pixel → unit factor of the space the content's anchored position lives in.
Vector2 ParentScale(const RectTransform& rt) {
  const Transform* p = rt.transform().parent();
  const Vector2 s = p ? UiLayout::FrameOf(p->gameObject()).scale : Vector2{1, 1};
  // A scale near zero counts as 1, which keeps the division in MovePixels finite.
  return {std::fabs(s.x) > 1e-6f ? s.x : 1.0f, std::fabs(s.y) > 1e-6f ? s.y : 1.0f};
}

void MovePixels(RectTransform& rt, Vector2 pixels) {
  const Vector2 s = ParentScale(rt);
  rt.SetAnchoredPosition(rt.anchoredPosition() + Vector2{pixels.x / s.x, pixels.y / s.y});
}

// How far (in pixels) the content must move along one axis to stay within the viewport.
float Correction(float cMin, float cMax, float vMin, float vMax, bool alignToMax) {
  // Larger content must cover the viewport: content at 20 to 320 over a view of 0 to 100 gets -20.
  // Content that fits is pinned to one edge instead, the max or the min edge as the caller chose.
  if (cMax - cMin > vMax - vMin) {
    if (cMin > vMin) return vMin - cMin;
    if (cMax < vMax) return vMax - cMax;
    return 0;
  }
  return alignToMax ? vMax - cMax : vMin - cMin;
}
}  // namespace

void ScrollView::SetContent(RectTransform* rt) { contentHandle = rt ? rt->handle() : ComponentHandle{}; }

RectTransform* ScrollView::content() const {
  return contentHandle.valid() ? scene().Get<RectTransform>(contentHandle) : nullptr;
}

Vector2 ScrollView::normalizedPosition() const {
  const RectTransform* rt = content();
  if (!rt) return {};
  const UiRect view = UiLayout::FrameOf(gameObject()).ToScreen(UiLayout::FrameOf(gameObject()).rect);
  const UiRect c = rt->ScreenRect();
  auto axis = [](float vMin, float vSize, float cMin, float cSize) {
    // A view of 100 at 0 with content of 300 at -50 gives 50 / 200 = 0.25; content that fits gives
    // 0, which also avoids dividing by zero.
    return cSize > vSize ? std::clamp((vMin - cMin) / (cSize - vSize), 0.0f, 1.0f) : 0.0f;
  };
  return {axis(view.x, view.width, c.x, c.width), axis(view.y, view.height, c.y, c.height)};
}

void ScrollView::SetNormalizedPosition(Vector2 n) {
  RectTransform* rt = content();
  if (!rt) return;
  const UiFrame vf = UiLayout::FrameOf(gameObject());
  const UiRect view = vf.ToScreen(vf.rect);
  const UiRect c = rt->ScreenRect();
  // The inverse of normalizedPosition: 0.25 with the same sizes puts the content's min edge at
  // -50. A locked axis or content that fits stays put.
  Vector2 move{};
  if (horizontal && c.width > view.width)
    move.x = (view.x - std::clamp(n.x, 0.0f, 1.0f) * (c.width - view.width)) - c.x;
  if (vertical && c.height > view.height)
    move.y = (view.y - std::clamp(n.y, 0.0f, 1.0f) * (c.height - view.height)) - c.y;
  MovePixels(*rt, move);
  onValueChanged.Invoke(normalizedPosition());
}

void ScrollView::DragBy(Vector2 pixels) {
  RectTransform* rt = content();
  if (!rt) return;
  if (!horizontal) pixels.x = 0;
  if (!vertical) pixels.y = 0;
  MovePixels(*rt, pixels);
  const UiFrame vf = UiLayout::FrameOf(gameObject());
  const UiRect view = vf.ToScreen(vf.rect);
  // Measured after the move, so the correction is just the overshoot. Listeners are told once,
  // after both moves.
  const UiRect c = rt->ScreenRect();
  Vector2 fix{};
  if (horizontal) fix.x = Correction(c.x, c.xMax(), view.x, view.xMax(), false);
  if (vertical) fix.y = Correction(c.y, c.yMax(), view.y, view.yMax(), true);
  // Needing a correction means an edge was reached, which ends the glide on that axis and leaves
  // the other one running.
  if (fix.x != 0) velocity.x = 0;
  if (fix.y != 0) velocity.y = 0;
  MovePixels(*rt, fix);
  onValueChanged.Invoke(normalizedPosition());
}

void ScrollView::Glide(float dt) {
  if (dragging || !inertia || dt <= 0) return;
  // Under one pixel per unit of time on both axes the glide ends, since the decay alone would only
  // approach zero.
  if (std::fabs(velocity.x) < 1 && std::fabs(velocity.y) < 1) {
    velocity = {};
    return;
  }
  // The rate is the share of velocity left after a dt of 1, so the power makes the decay
  // independent of frame length: at 0.1, a velocity of 1000 falls to 100 however many frames that
  // takes.
  velocity = velocity * std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
  DragBy(velocity * dt);
}
