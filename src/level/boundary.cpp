#include "level/boundary.h"

#include "platform/core/GameObject.h"

void boundary::Awake() {
  Expose("boundary.isInnerMode", &isInnerMode);
  Expose("boundary.grid_width", &grid_width);
  Expose("boundary.grid_height", &grid_height);
  Expose("boundary.cubeScale", &cubeScale);
}

namespace {
void Place(GameObject* wall, Vector3 scale, Vector3 position) {
  if (!wall) return;
  wall->transform().SetLocalScale(scale);
  wall->transform().SetLocalPosition(position);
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
  if (!isInnerMode) return;
  // Inner mode: the walls stand on the board's edge instead of outside it, each as thick
  // as its inner margin, so the playing field shrinks by the margins.
  Place(leftObj, {Inner_LeftMargin * s, 1, s * h}, {(-w * 0.5f + Inner_LeftMargin * 0.5f) * s, 0, 0});
  Place(rightObj, {Inner_RightMargin * s, 1, s * h}, {(w * 0.5f - Inner_RightMargin * 0.5f) * s, 0, 0});
  Place(topObj, {w * s, 1, s * Inner_TopMargin}, {0, 0, (h * 0.5f - Inner_TopMargin * 0.5f) * s});
  Place(bottomObj, {w * s, 1, s * Inner_BottomMargin}, {0, 0, (-h * 0.5f + Inner_BottomMargin * 0.5f) * s});
}
