#include "level/boundary.h"

#include "platform/core/GameObject.h"

void boundary::Awake() {
  EXPOSE(isInnerMode);
  EXPOSE(grid_width);
  EXPOSE(grid_height);
  EXPOSE(cubeScale);
}

namespace {
void Place(GameObject* wall, Vector3 scale, Vector3 position) {
  if (!wall) return;
  wall->transform().SetLocalScale(scale);
  wall->transform().SetLocalPosition(position);
}

// The wall's trim: `width` wide along the board's edge (on the wall's side toward `out`)
// and `length` long, both in world units of the wall's parent.
void FitRim(GameObject* wall, Vector3 out, float width, float length) {
  Transform* rim = wall ? wall->transform().Find(boundary::kRimName) : nullptr;
  if (!rim) return;
  const Vector3 scale = wall->transform().localScale();
  const bool sideways = out.x != 0;
  const float thick = sideways ? scale.x : scale.z;
  const float along = sideways ? scale.z : scale.x;
  if (thick <= 0 || along <= 0) return;
  const float a = width / thick, l = length / along;
  rim->SetLocalScale(sideways ? Vector3{a, 1, l} : Vector3{l, 1, a});
  rim->SetLocalPosition(out * (a * 0.5f));
}
}  // namespace

void boundary::ApplyBoundary(float w, float h, float s) {
  grid_width = w;
  grid_height = h;
  cubeScale = s;
  transform().SetLocalScale({1, s, 1});
  Place(leftObj, {LeftMargin * s, 1, s * h}, {-w * 0.5f * s, 0, 0});
  Place(rightObj, {RightMargin * s, 1, s * h}, {w * 0.5f * s, 0, 0});
  Place(topObj, {(w + LeftMargin + RightMargin) * s, 1, s * TopMargin}, {0, 0, h * 0.5f * s});
  Place(bottomObj, {(w + LeftMargin + RightMargin) * s, 1, s * BottomMargin}, {0, 0, -h * 0.5f * s});
  if (isInnerMode) {
    // Inner mode: the walls stand on the board's edge instead of outside it, each as thick
    // as its inner margin, so the playing field shrinks by the margins.
    Place(leftObj, {Inner_LeftMargin * s, 1, s * h}, {(-w * 0.5f + Inner_LeftMargin * 0.5f) * s, 0, 0});
    Place(rightObj, {Inner_RightMargin * s, 1, s * h}, {(w * 0.5f - Inner_RightMargin * 0.5f) * s, 0, 0});
    Place(topObj, {w * s, 1, s * Inner_TopMargin}, {0, 0, (h * 0.5f - Inner_TopMargin * 0.5f) * s});
    Place(bottomObj, {w * s, 1, s * Inner_BottomMargin}, {0, 0, (-h * 0.5f + Inner_BottomMargin * 0.5f) * s});
  }
  const float rim = rimWidth * s;
  FitRim(leftObj, {-1, 0, 0}, rim, h * s);
  FitRim(rightObj, {1, 0, 0}, rim, h * s);
  FitRim(topObj, {0, 0, 1}, rim, w * s + 2 * rim);
  FitRim(bottomObj, {0, 0, -1}, rim, w * s + 2 * rim);
}

void boundary::WorldBox(Vector3& min, Vector3& max) const {
  const float rim = isInnerMode ? 0 : rimWidth;
  const float hx = (grid_width * 0.5f + rim) * cubeScale, hz = (grid_height * 0.5f + rim) * cubeScale;
  const float hy = 0.5f * cubeScale;
  // The walls' parent is the board; without one the walls' own place stands for it.
  const Transform* board = transform().parent() ? transform().parent() : &transform();
  min = {1e9f, 1e9f, 1e9f};
  max = {-1e9f, -1e9f, -1e9f};
  for (int corner = 0; corner < 8; ++corner) {
    const Vector3 p = board->TransformPoint({corner & 1 ? hx : -hx, corner & 2 ? hy : -hy, corner & 4 ? hz : -hz});
    min = Vector3::Min(min, p);
    max = Vector3::Max(max, p);
  }
}
