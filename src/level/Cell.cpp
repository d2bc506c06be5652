#include "level/Cell.h"

#include "platform/BoxCollider.h"
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"

void Cell::Awake() {
  // A copy made from a template must not keep the template's parts.
  mr = GetComponent<MeshRenderer>();
  bc = GetComponent<BoxCollider>();
  rb = GetComponent<Rigidbody>();
}

void Cell::ApplyPosition() { startPos = transform().localPosition(); }

void Cell::RestPosition() { transform().SetLocalPosition(startPos); }
