#pragma once
// The four walls around the board, laid out from the board's size in cells and its scale.
// The walls stop the scooper; loose cubes pass them (see BoardLayers).
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

class GameObject;

class boundary : public CloneableComponent<boundary> {
 public:
  GameObject* leftObj = nullptr;
  GameObject* rightObj = nullptr;
  GameObject* topObj = nullptr;
  GameObject* bottomObj = nullptr;
  bool isInnerMode = false;
  float cubeScale = 1;
  float grid_width = 1;
  float grid_height = 1;
  float LeftMargin = 2, RightMargin = 2, TopMargin = 2, BottomMargin = 2;
  float Inner_LeftMargin = 2, Inner_RightMargin = 2, Inner_TopMargin = 2, Inner_BottomMargin = 2;

  // A wall's child of this name is its visible trim: a strip rimWidth cells wide along the
  // board's edge, level with the board, closing the corners.
  static constexpr const char* kRimName = "Rim";
  float rimWidth = 0.3f;

  void Awake() override;
  // w, h: board size in cells; s: board scale.
  void ApplyBoundary(float par_grid_width, float par_grid_height, float par_cubeScale);
  // The world box of the board as laid out last: its cells and the walls' trims around them,
  // from the foot to the top of the cells.
  void WorldBox(Vector3& min, Vector3& max) const;
};
