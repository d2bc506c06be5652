/*
 * Keeps a body's settings in plain fields and mirrors them into its Bullet body through the
 * world's bridge while the object is registered. Enabling or disabling has the world rebuild the
 * object's entry from its live components, so the setters can be called at any time and simply
 * store the value when there is no entry. Velocities, forces and sleep state live only in the
 * entry: without one, reads give zero and writes are dropped. Pose calls fall back to the
 * transform instead.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsBridge.h"
#include "platform/physics/PhysicsWorld.h"

namespace {
bool IsZero(Vector3 v) { return v.x == 0 && v.y == 0 && v.z == 0; }
}  // namespace

// world, entry and live keep their defaults, so a copy never shares the simulation entry of its
// source.
Rigidbody::Rigidbody(const Rigidbody& other)
    : CloneableComponent<Rigidbody>(other),
      massValue(other.massValue),
      dragValue(other.dragValue),
      angularDragValue(other.angularDragValue),
      gravityOn(other.gravityOn),
      kinematic(other.kinematic),
      constraintSet(other.constraintSet),
      detection(other.detection) {}

Rigidbody::~Rigidbody() {
  if (world && entry) world->Forget(gameObject());
}

void Rigidbody::OnEnable() {
  // Set before Refresh, which builds the entry from live components. Colliders further down are
  // refreshed after it, because this body may now affect them.
  live = true;
  if (PhysicsWorld* w = PhysicsWorld::Current()) {
    w->Refresh(gameObject());
    w->RefreshDescendants(gameObject());
  }
}

void Rigidbody::OnDisable() {
  live = false;
  // Uses the world the body registered with, not the current one, so it leaves the world that
  // holds its entry.
  if (PhysicsWorld* w = world) {
    w->Refresh(gameObject());
    w->RefreshDescendants(gameObject());
  }
}

void Rigidbody::SetMass(float kg) {
  // Keeps the mass above zero, since Bullet treats zero mass as immovable. SetMass(0) stores 1e-7,
  // and so does a NaN, because its comparison is false.
  massValue = kg > 1e-7f ? kg : 1e-7f;
  if (entry) world->bridge().ApplyMass(*entry);
}

void Rigidbody::SetDrag(float value) {
  dragValue = value < 0 ? 0 : value;
  if (entry) world->bridge().ApplyBodySettings(*entry);
}

void Rigidbody::SetAngularDrag(float value) {
  angularDragValue = value < 0 ? 0 : value;
  if (entry) world->bridge().ApplyBodySettings(*entry);
}

void Rigidbody::SetUseGravity(bool on) {
  gravityOn = on;
  if (entry) {
    world->bridge().ApplyGravity(*entry);
    // A sleeping body would stay hanging where it is, so switching gravity on wakes it. Switching
    // it off needs no wake.
    if (on) world->bridge().Activate(*entry);
  }
}

void Rigidbody::SetIsKinematic(bool on) {
  if (on == kinematic) return;
  kinematic = on;
  if (entry) {
    world->Refresh(gameObject());
    // entry is tested again because Refresh has just rebuilt it. The wake lets a body that turned
    // dynamic start to fall at once.
    if (!on && entry) world->bridge().Activate(*entry, true);
  }
}

void Rigidbody::SetConstraints(RigidbodyConstraints set) {
  constraintSet = set;
  if (entry) world->bridge().ApplyBodySettings(*entry);
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
  detection = mode;
  if (entry) world->bridge().ApplyBodySettings(*entry);
}

Vector3 Rigidbody::velocity() const { return entry ? FromBt(entry->rb->getLinearVelocity()) : Vector3{}; }

Vector3 Rigidbody::angularVelocity() const { return entry ? FromBt(entry->rb->getAngularVelocity()) : Vector3{}; }

void Rigidbody::SetVelocity(Vector3 v) {
  if (!entry || entry->kind != EntryKind::Dynamic) return;
  btRigidBody& rb = *entry->rb;
  // Bullet stores this velocity as given, so the axis factor is applied by hand: with factor (1,
  // 0, 1), a velocity of (2, 3, 4) becomes (2, 0, 4).
  rb.setLinearVelocity(ToBt(v) * rb.getLinearFactor());
  // Setting a zero velocity leaves a sleeping body asleep.
  if (!IsZero(v)) world->bridge().Activate(*entry);
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
  if (!entry || entry->kind != EntryKind::Dynamic) return;
  btRigidBody& rb = *entry->rb;
  rb.setAngularVelocity(ToBt(w) * rb.getAngularFactor());
  if (!IsZero(w)) world->bridge().Activate(*entry);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  // A zero force returns before the wake below, so calling this each frame with no input does not
  // keep a body awake.
  if (!entry || entry->kind != EntryKind::Dynamic || IsZero(force)) return;
  world->bridge().Activate(*entry);
  btRigidBody& rb = *entry->rb;
  const btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force:
      rb.applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      // Bullet divides the force by the mass again, so the mass cancels out: 3 on a 2 kg body
      // becomes a force of 6 and still accelerates it by 3. Forces act during the step, while
      // impulses change the velocity immediately.
      rb.applyCentralForce(f * massValue);
      break;
    case ForceMode::Impulse:
      rb.applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      rb.setLinearVelocity(rb.getLinearVelocity() + f * rb.getLinearFactor());
      break;
  }
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  if (!entry || entry->kind != EntryKind::Dynamic || IsZero(torque)) return;
  world->bridge().Activate(*entry);
  btRigidBody& rb = *entry->rb;
  const btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force:
      rb.applyTorque(t);
      break;
    // An angular acceleration held over one step.
    case ForceMode::Acceleration:
      // Rotational inertia differs per axis, so no single factor cancels it as mass does for
      // AddForce. The velocity is changed directly instead: 10 over a 0.02 s step adds 0.2 rad/s.
      rb.setAngularVelocity(rb.getAngularVelocity() + t * rb.getAngularFactor() * Time::fixedDeltaTime);
      break;
    case ForceMode::Impulse:
      rb.applyTorqueImpulse(t);
      break;
    case ForceMode::VelocityChange:
      rb.setAngularVelocity(rb.getAngularVelocity() + t * rb.getAngularFactor());
      break;
  }
}

Vector3 Rigidbody::position() const {
  if (!entry) return transform().position();
  // Brings a written transform into the body first, otherwise the pose read back would be the one
  // from before the write.
  world->bridge().PushIfMoved(*entry);
  Vector3 p;
  Quaternion q;
  world->bridge().ObjectPoseOf(*entry, p, q);
  return p;
}

Quaternion Rigidbody::rotation() const {
  if (!entry) return transform().rotation();
  world->bridge().PushIfMoved(*entry);
  Vector3 p;
  Quaternion q;
  world->bridge().ObjectPoseOf(*entry, p, q);
  return q;
}

void Rigidbody::SetPosition(Vector3 p) {
  transform().SetPosition(p);
  // Pushed now instead of at the next step, so the simulation already has the new pose when this
  // returns.
  if (entry) world->bridge().PushTransform(*entry);
}

void Rigidbody::SetRotation(Quaternion q) {
  transform().SetRotation(q);
  if (entry) world->bridge().PushTransform(*entry);
}

void Rigidbody::MovePosition(Vector3 p) {
  if (!entry) {
    transform().SetPosition(p);
    return;
  }
  // Only the target is recorded here. A second call before the step replaces it, and the separate
  // rotation flag lets both moves be pending together.
  entry->movePos = true;
  entry->movePosTarget = p;
  world->bridge().RequestMove(*entry);
}

void Rigidbody::MoveRotation(Quaternion q) {
  if (!entry) {
    transform().SetRotation(q);
    return;
  }
  entry->moveRot = true;
  entry->moveRotTarget = q.normalized();
  world->bridge().RequestMove(*entry);
}

void Rigidbody::Sleep() {
  if (!entry || entry->kind == EntryKind::Static) return;
  PhysicsBridge& b = world->bridge();
  b.PushIfMoved(*entry);  // a pending teleport would wake it again at the next step
  btRigidBody& rb = *entry->rb;
  if (entry->kind == EntryKind::Dynamic) {
    // Each body sleeps on its own: a touch wakes the bodies it moves, not the whole heap.
    if (!entry->frozen) b.Freeze(*entry);
    return;
  }
  // Only a kinematic body gets here. Its velocities and gathered forces are cleared so that
  // nothing left over acts when it wakes.
  rb.setLinearVelocity(btVector3(0, 0, 0));
  rb.setAngularVelocity(btVector3(0, 0, 0));
  rb.clearForces();
  rb.setDeactivationTime(0);
  rb.setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (entry && entry->kind != EntryKind::Static) world->bridge().Activate(*entry, true);
}

bool Rigidbody::IsSleeping() const {
  // An object without an entry, such as a disabled one, counts as not sleeping.
  return entry && entry->kind != EntryKind::Static && entry->rb->getActivationState() == ISLAND_SLEEPING;
}
