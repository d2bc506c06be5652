#pragma once
// A simulated body on a game object. Its shape is made of the BoxColliders on the same
// object; without a collider it still falls but touches nothing. Values are applied to
// the simulation as they are set. Velocities are in world units per second, angular
// velocity in radians per second about world axes.
//
// Moving a body:
//   SetPosition/SetRotation (or writing the transform)   teleport, effective at once
//   MovePosition/MoveRotation   reached during the next step; the motion pushes what is
//                               in the way (kinematic and dynamic bodies alike)
//   AddForce(v, ForceMode::VelocityChange)   instantaneous change of velocity, mass-free
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

class PhysicsWorld;
struct PhysicsBridge;
struct PhysicsEntry;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

// Frozen axes; combine with |.
enum class RigidbodyConstraints : uint32_t {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
  FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
  FreezeAll = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 6),
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) == static_cast<uint32_t>(flag);
}

class Rigidbody : public CloneableComponent<Rigidbody> {
 public:
  Rigidbody() = default;
  // Copies the settings only; the copy joins the world when it is enabled.
  Rigidbody(const Rigidbody& other);
  ~Rigidbody() override;

  // --- settings -----------------------------------------------------------------
  float mass() const { return massValue; }
  void SetMass(float kg);
  // Linear and angular drag: the fraction of speed lost per second grows with the value
  // (0: none), the same for any step length.
  float drag() const { return dragValue; }
  void SetDrag(float value);
  float angularDrag() const { return angularDragValue; }
  void SetAngularDrag(float value);
  bool useGravity() const { return gravityOn; }
  void SetUseGravity(bool on);
  // A kinematic body is moved only by its transform and the Move calls; it pushes dynamic
  // bodies and is not pushed back.
  bool isKinematic() const { return kinematic; }
  void SetIsKinematic(bool on);
  RigidbodyConstraints constraints() const { return constraintSet; }
  void SetConstraints(RigidbodyConstraints set);
  CollisionDetectionMode collisionDetectionMode() const { return detection; }
  void SetCollisionDetectionMode(CollisionDetectionMode mode);

  // --- motion -------------------------------------------------------------------
  Vector3 velocity() const;
  void SetVelocity(Vector3 v);
  Vector3 angularVelocity() const;
  void SetAngularVelocity(Vector3 w);
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

  // World pose of the body (the object's pose; a pending transform write is seen).
  Vector3 position() const;
  Quaternion rotation() const;
  void SetPosition(Vector3 p);
  void SetRotation(Quaternion q);
  void MovePosition(Vector3 p);
  void MoveRotation(Quaternion q);

  // A sleeping body stops and rests where it is until something moving touches it; a
  // dynamic body sleeps on its own, so a touch wakes the bodies it moves, not all it rests
  // against.
  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend struct PhysicsBridge;

  float massValue = 1;
  float dragValue = 0;
  float angularDragValue = 0.05f;
  bool gravityOn = true;
  bool kinematic = false;
  RigidbodyConstraints constraintSet = RigidbodyConstraints::None;
  CollisionDetectionMode detection = CollisionDetectionMode::Discrete;

  PhysicsWorld* world = nullptr;  // set while registered
  PhysicsEntry* entry = nullptr;  // the world's record of this object
  bool live = false;              // between OnEnable and OnDisable
};
