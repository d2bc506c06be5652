#pragma once
// Backend side of PhysicsWorld, shared by the physics components' sources only. Nothing
// outside PhysicsWorld.cpp, Rigidbody.cpp and BoxCollider.cpp includes this header.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/ObjectHandle.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

class BoxCollider;
class GameObject;
class PhysicsWorld;
class Rigidbody;
class Scene;
class Transform;

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

enum class EntryKind : uint8_t { Static, Kinematic, Dynamic };

// One game object in the simulation: its body (if any), its live colliders, and the
// backend object built from them.
struct PhysicsEntry {
  uint32_t id = 0;
  // Bumped whenever a collider leaves the entry or its trigger role changes; reports
  // queued under an older value are dropped.
  uint32_t generation = 0;
  GameObject* object = nullptr;
  ObjectHandle handle;
  Rigidbody* body = nullptr;
  std::vector<BoxCollider*> colliders;
  EntryKind kind = EntryKind::Static;
  bool trigger = false;
  // Colliders on a child of a body ride along with it: they count as kinematic, follow
  // their transform, and never meet their carrier or its other riders. Trigger colliders
  // beside solid ones on the same object ride the same way, in a part of their own.
  uint32_t carrierId = 0;
  bool triggerPart = false;

  std::unique_ptr<btCollisionShape> ownedShape;    // box or compound; null: the empty shape
  std::vector<std::unique_ptr<btBoxShape>> parts;  // children of a compound
  std::unique_ptr<btRigidBody> rb;
  btBoxShape* box = nullptr;    // the single box, when there is exactly one collider
  Vector3 boxHalf{};            // its unscaled half extents
  Vector3 shapeScale{1, 1, 1};  // |lossyScale| the shape was built for
  Vector3 center{};             // the single collider's centre, object units
  Vector3 offset{};             // body origin from object origin, object axes, scaled

  uint32_t syncedVersion = 0;  // transform version the body last matched
  size_t slot = 0;             // index in PhysicsBridge::entries

  // A body at rest inside a heap that is still moving elsewhere is frozen on its own: it
  // takes part as a fixed body until something moving touches it (see PhysicsBridge::Step).
  bool frozen = false;
  float restTime = 0;  // seconds the body has stayed below the rest speeds
  // Whether something under it was seen holding the frozen body up, and in which check.
  bool hadSupport = false;
  uint32_t supportCheck = 0;

  // Move requests for the next step.
  bool movePos = false, moveRot = false, inMoveList = false;
  Vector3 movePosTarget{};
  Quaternion moveRotTarget{};
  btVector3 savedLinear{0, 0, 0}, savedAngular{0, 0, 0};
};

struct PhysicsBridge;

// The backend world, with a say between finding this step's contacts and solving them:
// frozen bodies that something moving touches are thawed first.
struct SimulationWorld : btDiscreteDynamicsWorld {
  SimulationWorld(PhysicsBridge& owner, btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                  btConstraintSolver* solver, btCollisionConfiguration* configuration)
      : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), bridge(owner) {}
  void calculateSimulationIslands() override;
  PhysicsBridge& bridge;
};

struct PhysicsBridge {
  explicit PhysicsBridge(PhysicsWorld& owner, Scene& scene);
  ~PhysicsBridge();

  PhysicsEntry* Find(const GameObject& object, bool triggerPart = false) const;
  PhysicsEntry* FindById(uint32_t id) const;
  PhysicsEntry& Create(GameObject& object, bool triggerPart = false);
  void Remove(PhysicsEntry& e);
  void Rebuild(PhysicsEntry& e, Rigidbody* body, std::vector<BoxCollider*> colliders, uint32_t carrierId);

  // Object pose → body, as a teleport (no velocity from the jump).
  void PushTransform(PhysicsEntry& e);
  void PushIfMoved(PhysicsEntry& e);
  // Body pose → object transform.
  void PullTransform(PhysicsEntry& e);
  btTransform BodyPoseFor(const PhysicsEntry& e, Vector3 objectPos, Quaternion objectRot) const;
  void ObjectPoseOf(const PhysicsEntry& e, Vector3& pos, Quaternion& rot) const;

  void BuildShape(PhysicsEntry& e, Vector3 lossyScale);
  void Rescale(PhysicsEntry& e, Vector3 lossyScale);
  void ApplyMass(PhysicsEntry& e);
  void ApplyBodySettings(PhysicsEntry& e);
  void ApplyGravity(PhysicsEntry& e);
  void RequestMove(PhysicsEntry& e);

  // Wakes the body, thawing it first when it is frozen.
  void Activate(PhysicsEntry& e, bool force = false);
  // Frozen bodies lying on `e` count as carried by it (see ThawUnsupported).
  void MarkRestingOn(const PhysicsEntry& e);
  // A frozen body gets its mass back and sleeps or moves as any other.
  void Thaw(PhysicsEntry& e);
  void Freeze(PhysicsEntry& e);
  // Thaws frozen bodies that a moving body touches in this step's contacts.
  void ThawTouched();
  // Thaws frozen bodies whose support was seen and is now gone (slid away too slowly to
  // thaw them, or left in a way no contact reports).
  void ThawUnsupported();
  // Thaws the frozen bodies in contact with `e`, which is about to leave or jump.
  void ThawPartners(const PhysicsEntry& e);
  // Freezes awake bodies that have rested long enough while their heap moves on.
  void FreezeResting(float dt);

  void Step(float dt);
  // See PhysicsWorld::StartAfresh; run at the start of the step after it was asked for.
  void StartAfresh();
  bool afreshPending = false;
  // Slows every awake body by its drag over one step of `dt` seconds.
  void ApplyDrag(float dt);
  bool AnyBodyAwake() const;
  void CollectTriggerReports();
  void DeliverTriggerReports();

  PhysicsWorld& owner;
  Scene& scene;

  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  SimulationWorld world{*this, &dispatcher, &broadphase, &solver, &configuration};
  btEmptyShape emptyShape;
  std::unique_ptr<btOverlapFilterCallback> pairFilter;

  std::vector<PhysicsEntry*> entries;
  std::unordered_map<const GameObject*, std::unique_ptr<PhysicsEntry>> byObject;
  std::unordered_map<const GameObject*, std::unique_ptr<PhysicsEntry>> triggerParts;
  std::unordered_map<uint32_t, PhysicsEntry*> byId;
  std::vector<PhysicsEntry*> moving;
  size_t triggerEntries = 0;
  size_t frozenEntries = 0;
  uint32_t supportChecks = 0;
  uint32_t nextId = 1;

  struct Report {
    ObjectHandle a, b;
    uint32_t idA, idB, genA, genB;
  };
  std::vector<uint64_t> touchingPairs;  // trigger pairs touching after the last step, sorted
  std::vector<uint64_t> scratchPairs;
  std::vector<Report> reports;

  // Parent inverse cached across one write-back pass.
  const Transform* cachedParent = nullptr;
  uint32_t cachedParentVersion = 0;
  Matrix4x4 parentWorldToLocal;
  Quaternion parentInverseRotation;
};
