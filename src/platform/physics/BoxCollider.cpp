/*
 * Holds a box's shape and surface settings and tells the physics world when they change. Setters
 * store the value, then go through Changed(), which does nothing unless the collider is enabled
 * and has a world.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsBridge.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

// `world` and `live` keep their defaults, so destroying an unenabled copy does not touch the
// original's world.
BoxCollider::BoxCollider(const BoxCollider& other)
    : CloneableComponent<BoxCollider>(other),
      sizeValue(other.sizeValue),
      centerValue(other.centerValue),
      trigger(other.trigger),
      frictionValue(other.frictionValue),
      bounce(other.bounce) {}

BoxCollider::~BoxCollider() {
  if (world) world->Forget(gameObject());
}

void BoxCollider::OnEnable() {
  live = true;
  // Asks for the current world because `world` may still be null here.
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->Refresh(gameObject());
}

void BoxCollider::OnDisable() {
  live = false;
  if (world) world->Refresh(gameObject());
}

void BoxCollider::Changed() {
  if (live && world) world->Refresh(gameObject());
}

void BoxCollider::SetSize(Vector3 s) {
  sizeValue = s;
  Changed();
}

void BoxCollider::SetCenter(Vector3 c) {
  centerValue = c;
  Changed();
}

void BoxCollider::SetIsTrigger(bool on) {
  if (on == trigger) return;
  trigger = on;
  Changed();
}

void BoxCollider::SetFriction(float f) {
  // Negative friction becomes 0; there is no upper limit.
  frictionValue = f < 0 ? 0 : f;
  Changed();
}

void BoxCollider::SetBounciness(float b) {
  bounce = b < 0 ? 0 : (b > 1 ? 1 : b);
  Changed();
}

Rigidbody* BoxCollider::attachedRigidbody() const {
  Rigidbody* rb = gameObject().GetComponent<Rigidbody>();
  return rb && rb->isActiveAndEnabled() ? rb : nullptr;
}
