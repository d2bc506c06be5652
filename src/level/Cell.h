#pragma once
// One cell of the board: a solid cell, a hole, or a loose cube. Knows its grid
// coordinates and the local position it was placed at, so effects can put it back.
#include <cstdint>

#include "platform/animation/Tween.h"
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

class BoxCollider;
class MeshRenderer;
class Rigidbody;

class Cell : public CloneableComponent<Cell> {
 public:
  enum class _CELLTYPE : int32_t { SOLID = 0, EMPTY = 1 };

  _CELLTYPE celltype = _CELLTYPE::SOLID;
  int32_t rowIndex = 0;
  int32_t columnIndex = 0;
  Vector3 startPos{};
  // The object's own renderer, collider and body, found when the cell is created.
  MeshRenderer* mr = nullptr;
  BoxCollider* bc = nullptr;
  Rigidbody* rb = nullptr;
  Tween attachedTween;  // the wave effect's tween on this cell

  Cell() = default;
  // A copy takes the grid data only: the parts and the tween belong to the original.
  Cell(const Cell& other);

  // Finds the parts the creator has not filled in.
  void Awake() override;

  // Records the current local position as the rest position.
  void ApplyPosition();
  // Puts the cell back at its rest position.
  void RestPosition();
  // A hole's floor: its solid box beside the trigger, off until a cube fills the hole, so
  // cubes pushed over the finished picture stand on it. Null for other cells.
  BoxCollider* FloorBox() const;
};
