/*
 * Ties a board cell to its sibling components and its rest position. Awake looks up only the links
 * still null, so values set beforehand by a creator survive. RestPosition uses the last position
 * ApplyPosition recorded, or the origin if there was none.
 */
#include "level/Cell.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

Cell::Cell(const Cell& other)
    : CloneableComponent<Cell>(other),
      celltype(other.celltype),
      rowIndex(other.rowIndex),
      columnIndex(other.columnIndex),
      startPos(other.startPos) {}

void Cell::Awake() {
  if (!mr) mr = GetComponent<MeshRenderer>();
  if (!bc) bc = GetComponent<BoxCollider>();
  if (!rb) rb = GetComponent<Rigidbody>();
}

void Cell::ApplyPosition() { startPos = transform().localPosition(); }

void Cell::RestPosition() { transform().SetLocalPosition(startPos); }

// Relies on bc being set already, since that is how the cell's own box is told apart.
BoxCollider* Cell::FloorBox() const {
  for (BoxCollider* box : gameObject().GetComponents<BoxCollider>())
    if (box != bc && !box->isTrigger()) return box;
  return nullptr;
}
