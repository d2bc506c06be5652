/*
 * Works out local positions and scales for a frame lying in the x/z plane, then writes them to the
 * pieces. GenerateShape fills the two arrays and applies them by index, so Pieces() must list the
 * objects in the order of the Piece enum.
 */
#include "level/HollowSquare.h"

#include "platform/core/GameObject.h"

void HollowSquare::Awake() {
  EXPOSE(Shape_Width);
  EXPOSE(Shape_Height);
  EXPOSE(Thickness_Width);
  EXPOSE(Thickness_Height);
}

std::array<GameObject*, HollowSquare::PIECES> HollowSquare::Pieces() const {
  return {LeftBar, RightBar, TopBar, BottomBar, TopLeftArch, TopRightArch, BottomLeftArch, BottomRightArch};
}

void HollowSquare::ResetVar() {
  positions.fill(Vector3{});
  scales.fill(Vector3::one());
}

void HollowSquare::AssignHeight() {
  for (int bar = LEFT_BAR; bar <= BOTTOM_BAR; ++bar) scales[bar].y = Thickness_Height;
  for (int corner = TOP_LEFT; corner <= BOTTOM_RIGHT; ++corner) scales[corner].z = Thickness_Height;
}

void HollowSquare::GenerateShape() {
  ResetVar();
  AssignHeight();
  const float w = Shape_Width, h = Shape_Height, t = Thickness_Width, u = Thickness_Height;
  // With width 4, height 8 and thickness 1, the side bars stand at x = -4 and 4, the top and
  // bottom bars at z = 6 and -6, and the corners at x = ±3, z = ±5.
  positions[LEFT_BAR].x = -w / 2 - 2 * t;
  positions[RIGHT_BAR].x = w / 2 + 2 * t;
  positions[TOP_BAR].z = h / 2 + 2 * t;
  positions[BOTTOM_BAR].z = -h / 2 - 2 * t;
  scales[LEFT_BAR] = scales[RIGHT_BAR] = {t, u, h - t};
  scales[TOP_BAR] = scales[BOTTOM_BAR] = {t, u, w - t};
  const float cx = w / 2 + t, cz = h / 2 + t;
  positions[TOP_LEFT] = {-cx, 0, cz};
  positions[TOP_RIGHT] = {cx, 0, cz};
  positions[BOTTOM_LEFT] = {-cx, 0, -cz};
  positions[BOTTOM_RIGHT] = {cx, 0, -cz};
  for (int corner = TOP_LEFT; corner <= BOTTOM_RIGHT; ++corner) scales[corner] = {t, t, u};
  const auto pieces = Pieces();
  for (int i = 0; i < PIECES; ++i) {
    // An unassigned piece is skipped; the others keep their places.
    if (!pieces[static_cast<size_t>(i)]) continue;
    pieces[static_cast<size_t>(i)]->transform().SetLocalPosition(positions[static_cast<size_t>(i)]);
    pieces[static_cast<size_t>(i)]->transform().SetLocalScale(scales[static_cast<size_t>(i)]);
  }
}
