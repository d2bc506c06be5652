#pragma once
// A box-shaped collider: `size` and `center` in the object's local units, so the box
// scales, turns and moves with the object and its parents.
//   - With a Rigidbody on the same object it is part of that body's shape.
//   - On a child of a body it rides along: it follows the child's transform, counts as a
//     kinematic body for triggers and for what it pushes, and never meets its carrier.
//     A trigger beside solid colliders on one object rides along the same way.
//   - Otherwise it is static scenery, moved only by writing its transform.
// A trigger collider pushes nothing and reports the objects that start touching it (see
// Component::OnTriggerEnter). A disabled collider takes part in nothing from the next step
// on, and reports queued for it are dropped at once.
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

class PhysicsWorld;
struct PhysicsBridge;
struct PhysicsEntry;
class Rigidbody;

class BoxCollider : public CloneableComponent<BoxCollider> {
 public:
  BoxCollider() = default;
  // Copies the settings only; the copy joins the world when it is enabled.
  BoxCollider(const BoxCollider& other);
  ~BoxCollider() override;

  Vector3 size() const { return sizeValue; }
  void SetSize(Vector3 s);
  Vector3 center() const { return centerValue; }
  void SetCenter(Vector3 c);
  bool isTrigger() const { return trigger; }
  void SetIsTrigger(bool on);
  // Surface material: Coulomb friction and restitution (0..1).
  float friction() const { return frictionValue; }
  void SetFriction(float f);
  float bounciness() const { return bounce; }
  void SetBounciness(float b);

  Rigidbody* attachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend struct PhysicsBridge;
  void Changed();

  Vector3 sizeValue{1, 1, 1};
  Vector3 centerValue{0, 0, 0};
  bool trigger = false;
  float frictionValue = 0.6f;
  float bounce = 0;

  PhysicsWorld* world = nullptr;
  bool live = false;
};
