#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsBridge.h"
#include "platform/physics/Rigidbody.h"

namespace {

// A body resting flush on a trigger touches it; pieces of scenery that merely share a face
// (board cells beside a hole) do not, so without a dynamic body a pair must overlap.
constexpr btScalar kBodyTouchDistance = 0.002f;
constexpr btScalar kSceneryTouchDistance = -0.0005f;
// Box margins are kept small against the box so that small cubes keep sharp corners.
constexpr btScalar kMaxMargin = 0.04f;
// Contact solver passes a step; each costs about 0.2 ms with a 540-cube pile awake.
// Whether a cube shoved fast over a hole crosses it or stalls on the far edge hangs on
// this count (6 and 9 stall it, 8 and 10 do not), so it is not lowered further.
constexpr int kSolverPasses = 8;
// Bodies that stay slower than the sleep speeds for this long fall asleep with whatever
// touches them; the backend's 2 s kept settled piles awake, and costly, long after they
// came to rest.
constexpr btScalar kSleepDelay = 0.5f;
// A body that stays slower than the rest speeds for kFreezeDelay is frozen on its own, even
// while its heap is pushed about elsewhere (the backend sleeps whole heaps only, which keeps
// a pile the scooper is in awake to the last cube). Frozen, it is a fixed body to what
// touches it. It thaws, before the contact is solved, when something touching it moves
// faster than kThawSpeed there, or faster than kSupportSpeed from below (what carries it
// moves, so nothing frozen is left hanging where its support slid away).
constexpr btScalar kRestSpeed = 0.2f;
constexpr btScalar kRestSpin = 0.4f;
constexpr btScalar kFreezeDelay = 0.3f;
constexpr btScalar kThawSpeed = 0.5f;
constexpr btScalar kSupportSpeed = 0.3f;
// Contact normals steeper than this (its cosine to the vertical) count as from below.
constexpr btScalar kSupportNormal = 0.5f;
// Contact points farther apart than this do not count as touching.
constexpr btScalar kThawContactGap = 0.02f;
// A frozen body whose bounds start no lower than this under the top of another's lies on it.
constexpr btScalar kRestingOverlap = 0.3f;

uint64_t PairKey(uint32_t a, uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<uint64_t>(a) << 32) | b;
}

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

PhysicsEntry* EntryOf(const btCollisionObject* o) { return static_cast<PhysicsEntry*>(o->getUserPointer()); }

// Which pairs the broadphase hands on: nothing between two objects without a body, nothing
// between layers told to ignore each other, and solid pairs only when one side is a dynamic
// body. Triggers meet anything with a body.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const PhysicsEntry* a = EntryOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    const PhysicsEntry* b = EntryOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    if (!a || !b || a->colliders.empty() || b->colliders.empty()) return false;
    if (a->object && b->object && Physics::GetIgnoreLayerCollision(a->object->layer, b->object->layer)) return false;
    if (a->kind == EntryKind::Static && b->kind == EntryKind::Static) return false;
    if (a->carrierId && (a->carrierId == b->id || a->carrierId == b->carrierId)) return false;
    if (b->carrierId && b->carrierId == a->id) return false;
    if (a->trigger || b->trigger) return true;
    return a->kind == EntryKind::Dynamic || b->kind == EntryKind::Dynamic;
  }
};

btScalar MarginFor(Vector3 scaledHalf) {
  const float smallest = std::max(std::min({scaledHalf.x, scaledHalf.y, scaledHalf.z}), 1e-4f);
  return std::min(kMaxMargin, smallest * 0.2f);
}

// The share of speed a drag value keeps over `dt` seconds. Bullet's own damping takes the
// fraction lost per second, 1 − e^−drag, which rounds to 1 (everything lost) for drags
// above about 17, so the decay is applied here instead.
btScalar DragKeeps(float drag, float dt) {
  return drag <= 0 ? 1 : static_cast<btScalar>(std::exp(-double(drag) * double(dt)));
}

}  // namespace

// --- PhysicsWorld ----------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Scene& scene) : bridgePtr(std::make_unique<PhysicsBridge>(*this, scene)) {
  bridgePtr->world.setGravity(ToBt(gravityValue));
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(Vector3 g) {
  gravityValue = g;
  bridgePtr->world.setGravity(ToBt(g));
  // The backend only tells awake bodies; sleeping ones must fall the new way too.
  for (PhysicsEntry* e : bridgePtr->entries) bridgePtr->ApplyGravity(*e);
}

int PhysicsWorld::solverIterations() const { return bridgePtr->world.getSolverInfo().m_numIterations; }

void PhysicsWorld::SetSolverIterations(int n) { bridgePtr->world.getSolverInfo().m_numIterations = n < 1 ? 1 : n; }

void PhysicsWorld::Step(float dt) {
  if (dt <= 0) return;
  ++steps;
  bridgePtr->Step(dt);
}

void PhysicsWorld::RefilterPairs() {
  for (PhysicsEntry* e : bridgePtr->entries) {
    if (!e->rb) continue;
    // Pairs are filtered as they form: the proxy is made anew so that pairs now ignored go
    // and pairs no longer ignored come back at the next step.
    bridgePtr->world.refreshBroadphaseProxy(e->rb.get());
    bridgePtr->Activate(*e);
  }
}

void PhysicsWorld::StartAfresh() { bridgePtr->afreshPending = true; }

size_t PhysicsWorld::objectCount() const { return bridgePtr->entries.size(); }

size_t PhysicsWorld::awakeBodyCount() const {
  size_t n = 0;
  for (const PhysicsEntry* e : bridgePtr->entries)
    if (e->body && e->rb->isActive()) ++n;
  return n;
}

void PhysicsWorld::Refresh(GameObject& object) {
  PhysicsBridge& b = *bridgePtr;
  Rigidbody* body = nullptr;
  for (Rigidbody* r : object.GetComponents<Rigidbody>())
    if (r->live) {
      body = r;
      break;
    }
  std::vector<BoxCollider*> colliders, solids, triggers;
  for (BoxCollider* c : object.GetComponents<BoxCollider>())
    if (c->live) {
      colliders.push_back(c);
      (c->isTrigger() ? triggers : solids).push_back(c);
    }
  // Solid and trigger colliders together: the solid ones make the shape, the triggers
  // ride along in a part of their own.
  const bool split = !solids.empty() && !triggers.empty();
  PhysicsEntry* part = b.Find(object, true);
  if (part && !split) b.Remove(*part);
  PhysicsEntry* e = b.Find(object);
  if (!body && colliders.empty()) {
    if (e) b.Remove(*e);
    return;
  }
  uint32_t carrierId = 0;
  if (!body) {
    for (const Transform* t = object.transform().parent(); t && !carrierId; t = t->parent())
      for (const Rigidbody* r : t->gameObject().GetComponents<Rigidbody>())
        if (r->live && r->entry) {
          carrierId = r->entry->id;
          break;
        }
  }
  if (!e) e = &b.Create(object);
  b.Rebuild(*e, body, split ? std::move(solids) : std::move(colliders), carrierId);
  if (split) {
    part = b.Find(object, true);
    if (!part) part = &b.Create(object, true);
    b.Rebuild(*part, nullptr, std::move(triggers), e->id);
  }
}

void PhysicsWorld::RefreshDescendants(GameObject& object) {
  for (Transform* child : object.transform().children()) {
    GameObject& o = child->gameObject();
    if (bridgePtr->Find(o)) Refresh(o);
    RefreshDescendants(o);
  }
}

void PhysicsWorld::Forget(const GameObject& object) {
  if (PhysicsEntry* e = bridgePtr->Find(object, true)) bridgePtr->Remove(*e);
  if (PhysicsEntry* e = bridgePtr->Find(object)) bridgePtr->Remove(*e);
}

// --- PhysicsBridge -----------------------------------------------------------------

PhysicsBridge::PhysicsBridge(PhysicsWorld& w, Scene& s)
    : owner(w), scene(s), pairFilter(std::make_unique<PairFilter>()) {
  world.getPairCache()->setOverlapFilterCallback(pairFilter.get());
  // Only awake objects need fresh bounds; moved sleepers and statics are refreshed when
  // they are pushed.
  world.setForceUpdateAllAabbs(false);
  world.getSolverInfo().m_numIterations = kSolverPasses;
  // The backend keeps this delay process-wide; every world here uses the same value.
  gDeactivationTime = kSleepDelay;
}

PhysicsBridge::~PhysicsBridge() {
  while (!entries.empty()) Remove(*entries.back());
  world.getPairCache()->setOverlapFilterCallback(nullptr);
}

PhysicsEntry* PhysicsBridge::Find(const GameObject& object, bool triggerPart) const {
  const auto& map = triggerPart ? triggerParts : byObject;
  const auto it = map.find(&object);
  return it == map.end() ? nullptr : it->second.get();
}

PhysicsEntry* PhysicsBridge::FindById(uint32_t id) const {
  const auto it = byId.find(id);
  return it == byId.end() ? nullptr : it->second;
}

PhysicsEntry& PhysicsBridge::Create(GameObject& object, bool triggerPart) {
  auto entry = std::make_unique<PhysicsEntry>();
  PhysicsEntry& e = *entry;
  e.triggerPart = triggerPart;
  e.id = nextId++;
  e.object = &object;
  e.handle = object.handle();
  e.slot = entries.size();
  entries.push_back(&e);
  byId[e.id] = &e;
  (triggerPart ? triggerParts : byObject)[&object] = std::move(entry);
  return e;
}

void PhysicsBridge::Remove(PhysicsEntry& e) {
  if (e.frozen) --frozenEntries;
  ThawPartners(e);  // nothing frozen may rest on what is gone
  if (e.rb) world.removeRigidBody(e.rb.get());
  if (e.trigger) --triggerEntries;
  if (e.body) {
    e.body->entry = nullptr;
    e.body->world = nullptr;
  }
  for (BoxCollider* c : e.colliders) c->world = nullptr;
  std::erase(moving, &e);
  PhysicsEntry* last = entries.back();
  entries[e.slot] = last;
  last->slot = e.slot;
  entries.pop_back();
  byId.erase(e.id);
  (e.triggerPart ? triggerParts : byObject).erase(e.object);  // frees e
}

void PhysicsBridge::BuildShape(PhysicsEntry& e, Vector3 lossyScale) {
  const Vector3 scale = Abs(lossyScale);
  e.shapeScale = scale;
  e.parts.clear();
  e.box = nullptr;
  e.offset = {};
  e.center = {};
  if (e.colliders.empty()) {
    e.ownedShape.reset();
    return;
  }
  if (e.colliders.size() == 1) {
    const BoxCollider& c = *e.colliders.front();
    e.boxHalf = Abs(c.size()) * 0.5f;
    e.center = c.center();
    auto box = std::make_unique<btBoxShape>(ToBt(e.boxHalf));
    e.box = box.get();
    e.ownedShape = std::move(box);
    e.box->setLocalScaling(ToBt(scale));
    e.box->setMargin(MarginFor(Vector3::Scale(e.boxHalf, scale)));
    e.offset = Vector3::Scale(e.center, lossyScale);
    return;
  }
  // Several boxes on one object: a compound around the object's origin.
  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(e.colliders.size()));
  for (const BoxCollider* c : e.colliders) {
    const Vector3 half = Vector3::Scale(Abs(c->size()) * 0.5f, scale);
    auto part = std::make_unique<btBoxShape>(ToBt(half));
    part->setMargin(MarginFor(half));
    btTransform local;
    local.setIdentity();
    local.setOrigin(ToBt(Vector3::Scale(c->center(), lossyScale)));
    compound->addChildShape(local, part.get());
    e.parts.push_back(std::move(part));
  }
  e.ownedShape = std::move(compound);
}

void PhysicsBridge::Rescale(PhysicsEntry& e, Vector3 lossyScale) {
  if (!e.box) {
    // A compound (or no shape): rebuild it for the new scale.
    if (!e.colliders.empty()) {
      std::vector<BoxCollider*> cols = e.colliders;
      Rebuild(e, e.body, std::move(cols), e.carrierId);
    } else {
      e.shapeScale = Abs(lossyScale);
    }
    return;
  }
  const Vector3 scale = Abs(lossyScale);
  e.shapeScale = scale;
  e.box->setLocalScaling(ToBt(scale));
  e.box->setMargin(MarginFor(Vector3::Scale(e.boxHalf, scale)));
  e.offset = Vector3::Scale(e.center, lossyScale);
  if (e.kind == EntryKind::Dynamic) ApplyMass(e);
  ApplyBodySettings(e);
}

void PhysicsBridge::ApplyMass(PhysicsEntry& e) {
  if (e.kind != EntryKind::Dynamic) return;
  if (e.frozen) return Thaw(e);  // thawing gives the mass back
  const btScalar mass = std::max(e.body->mass(), 1e-6f);
  btVector3 inertia(0, 0, 0);
  e.rb->getCollisionShape()->calculateLocalInertia(mass, inertia);
  e.rb->setMassProps(mass, inertia);
  e.rb->updateInertiaTensor();
  ApplyGravity(e);
}

void PhysicsBridge::ApplyGravity(PhysicsEntry& e) {
  if (e.kind != EntryKind::Dynamic) return;
  if (e.body->useGravity()) {
    e.rb->setFlags(e.rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    e.rb->setGravity(world.getGravity());
  } else {
    e.rb->setFlags(e.rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    e.rb->setGravity(btVector3(0, 0, 0));
  }
}

void PhysicsBridge::ApplyBodySettings(PhysicsEntry& e) {
  btRigidBody& rb = *e.rb;
  if (!e.colliders.empty()) {
    const BoxCollider& c = *e.colliders.front();
    rb.setFriction(c.friction());
    rb.setRestitution(c.bounciness());
  }
  if (!e.body) return;
  const Rigidbody& body = *e.body;
  rb.setDamping(0, 0);  // drag is applied by the step itself (ApplyDrag)
  const RigidbodyConstraints k = body.constraints();
  rb.setLinearFactor(btVector3(HasConstraint(k, RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                               HasConstraint(k, RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                               HasConstraint(k, RigidbodyConstraints::FreezePositionZ) ? 0 : 1));
  rb.setAngularFactor(btVector3(HasConstraint(k, RigidbodyConstraints::FreezeRotationX) ? 0 : 1,
                                HasConstraint(k, RigidbodyConstraints::FreezeRotationY) ? 0 : 1,
                                HasConstraint(k, RigidbodyConstraints::FreezeRotationZ) ? 0 : 1));
  if (body.collisionDetectionMode() != CollisionDetectionMode::Discrete && e.kind == EntryKind::Dynamic) {
    const Vector3 half = e.box ? Vector3::Scale(e.boxHalf, e.shapeScale) : Vector3{0.5f, 0.5f, 0.5f};
    const float smallest = std::max(std::min({half.x, half.y, half.z}), 1e-3f);
    rb.setCcdMotionThreshold(smallest * 0.5f);
    rb.setCcdSweptSphereRadius(smallest * 0.8f);
  } else {
    rb.setCcdMotionThreshold(0);
    rb.setCcdSweptSphereRadius(0);
  }
}

void PhysicsBridge::Rebuild(PhysicsEntry& e, Rigidbody* body, std::vector<BoxCollider*> colliders, uint32_t carrierId) {
  bool lostCollider = false;
  for (BoxCollider* c : e.colliders)
    if (std::find(colliders.begin(), colliders.end(), c) == colliders.end()) {
      lostCollider = true;
      c->world = nullptr;
    }
  const bool wasTrigger = e.trigger;
  const EntryKind oldKind = e.kind;
  const bool hadBody = e.rb != nullptr;
  btVector3 linear(0, 0, 0), angular(0, 0, 0);
  bool wasSleeping = false;
  if (e.frozen) {
    // The new body is made with its mass; it sleeps as the frozen one rested.
    e.frozen = false;
    --frozenEntries;
  }
  // What rested on a body that loses its shape or its way of moving has to find out.
  if (e.rb && !e.colliders.empty() &&
      (lostCollider || (e.body && e.body != body) ||
       (body && e.body && (e.kind == EntryKind::Kinematic) != body->isKinematic())))
    ThawPartners(e);
  if (e.rb) {
    linear = e.rb->getLinearVelocity();
    angular = e.rb->getAngularVelocity();
    wasSleeping = e.rb->getActivationState() == ISLAND_SLEEPING;
    world.removeRigidBody(e.rb.get());
  }
  if (e.body && e.body != body) {
    e.body->entry = nullptr;
    e.body->world = nullptr;
  }
  e.body = body;
  e.colliders = std::move(colliders);
  if (body) {
    body->entry = &e;
    body->world = &owner;
  }
  for (BoxCollider* c : e.colliders) c->world = &owner;
  e.carrierId = carrierId;
  if (body) {
    e.kind = body->isKinematic() ? EntryKind::Kinematic : EntryKind::Dynamic;
  } else {
    // A rider is as mobile as what carries it.
    const PhysicsEntry* carrier = carrierId ? FindById(carrierId) : nullptr;
    e.kind = carrier && carrier->kind != EntryKind::Static ? EntryKind::Kinematic : EntryKind::Static;
  }
  e.trigger = !e.colliders.empty() &&
              std::all_of(e.colliders.begin(), e.colliders.end(), [](const BoxCollider* c) { return c->isTrigger(); });
  if (e.trigger != wasTrigger) triggerEntries += e.trigger ? 1 : static_cast<size_t>(-1);
  if (lostCollider || (hadBody && e.trigger != wasTrigger)) ++e.generation;

  Transform& t = e.object->transform();
  BuildShape(e, t.lossyScale());
  btCollisionShape* shape = e.ownedShape ? e.ownedShape.get() : &emptyShape;
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape);
  e.rb = std::make_unique<btRigidBody>(info);
  btRigidBody& rb = *e.rb;
  rb.setUserPointer(&e);
  int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT |
                                         btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (e.kind == EntryKind::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
  if (e.kind == EntryKind::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  if (e.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  rb.setCollisionFlags(flags);
  const btTransform pose = BodyPoseFor(e, t.position(), t.rotation());
  rb.setWorldTransform(pose);
  rb.setInterpolationWorldTransform(pose);
  e.syncedVersion = t.version();
  if (e.kind == EntryKind::Dynamic) {
    ApplyMass(e);
    if (oldKind == EntryKind::Dynamic) {
      rb.setLinearVelocity(linear);
      rb.setAngularVelocity(angular);
    }
  }
  ApplyBodySettings(e);
  if (e.kind == EntryKind::Dynamic && !body->useGravity()) rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  world.addRigidBody(&rb);
  ApplyGravity(e);
  if (e.kind != EntryKind::Static && wasSleeping && oldKind == e.kind) rb.setActivationState(ISLAND_SLEEPING);
  // Adding the body already gave it its bounds; only moving bodies need them widened for
  // the coming motion. Skipping statics keeps building a board of hundreds of cells cheap.
  if (e.kind != EntryKind::Static) world.updateSingleAabb(&rb);
}

btTransform PhysicsBridge::BodyPoseFor(const PhysicsEntry& e, Vector3 objectPos, Quaternion objectRot) const {
  btTransform xf;
  xf.setRotation(ToBt(objectRot));
  xf.setOrigin(ToBt(objectPos + objectRot * e.offset));
  return xf;
}

void PhysicsBridge::ObjectPoseOf(const PhysicsEntry& e, Vector3& pos, Quaternion& rot) const {
  const btTransform& xf = e.rb->getWorldTransform();
  rot = FromBt(xf.getRotation());
  pos = FromBt(xf.getOrigin()) - rot * e.offset;
}

void PhysicsBridge::PushTransform(PhysicsEntry& e) {
  Transform& t = e.object->transform();
  const Vector3 scale = t.lossyScale();
  if (Abs(scale) != e.shapeScale) Rescale(e, scale);
  const btTransform pose = BodyPoseFor(e, t.position(), t.rotation());
  btRigidBody& rb = *e.rb;
  ThawPartners(e);  // a teleport takes away what rested on the body
  rb.setWorldTransform(pose);
  rb.setInterpolationWorldTransform(pose);
  if (e.kind != EntryKind::Static) Activate(e, true);
  world.updateSingleAabb(&rb);
  e.syncedVersion = t.version();
}

void PhysicsBridge::PushIfMoved(PhysicsEntry& e) {
  if (e.object->transform().version() != e.syncedVersion) PushTransform(e);
}

void PhysicsBridge::PullTransform(PhysicsEntry& e) {
  Vector3 pos;
  Quaternion rot;
  ObjectPoseOf(e, pos, rot);
  Transform& t = e.object->transform();
  const Transform* parent = t.parent();
  if (!parent) {
    t.SetLocalPosition(pos);
    t.SetLocalRotation(rot);
  } else {
    if (parent != cachedParent || parent->version() != cachedParentVersion) {
      cachedParent = parent;
      cachedParentVersion = parent->version();
      parentWorldToLocal = parent->worldToLocalMatrix();
      parentInverseRotation = Quaternion::Inverse(parent->rotation());
    }
    t.SetLocalPosition(parentWorldToLocal.MultiplyPoint3x4(pos));
    t.SetLocalRotation(parentInverseRotation * rot);
  }
  e.syncedVersion = t.version();
}

void PhysicsBridge::RequestMove(PhysicsEntry& e) {
  if (!e.inMoveList) {
    e.inMoveList = true;
    moving.push_back(&e);
  }
}

void PhysicsBridge::StartAfresh() {
  afreshPending = false;
  // Pairs first, each found by its hash: removing the bodies one by one would scan every
  // pair for each of them.
  btOverlappingPairCache& pairs = *world.getPairCache();
  for (int i = pairs.getNumOverlappingPairs() - 1; i >= 0; --i) {
    const btBroadphasePair& pair = pairs.getOverlappingPairArray()[i];
    pairs.removeOverlappingPair(pair.m_pProxy0, pair.m_pProxy1, &dispatcher);
  }
  std::sort(entries.begin(), entries.end(), [](const PhysicsEntry* a, const PhysicsEntry* b) { return a->id < b->id; });
  for (size_t i = entries.size(); i-- > 0;) world.removeRigidBody(entries[i]->rb.get());
  // With no object left the broadphase drops its trees and starts its ids again.
  broadphase.resetPool(&dispatcher);
  solver.reset();
  for (size_t i = 0; i < entries.size(); ++i) {
    PhysicsEntry& e = *entries[i];
    e.slot = i;
    btRigidBody& rb = *e.rb;
    const int state = rb.getActivationState();
    world.addRigidBody(&rb);
    ApplyGravity(e);
    rb.forceActivationState(state);
    // How long a body that stays on (the scooper) has been still counts from now.
    e.restTime = 0;
    rb.setDeactivationTime(0);
    if (e.kind != EntryKind::Static) world.updateSingleAabb(&rb);
  }
}

void PhysicsBridge::Step(float dt) {
  if (afreshPending) StartAfresh();
  // 1. Transforms written since the last step move their bodies.
  for (size_t i = 0; i < entries.size(); ++i) PushIfMoved(*entries[i]);

  // With every body asleep and nothing to move, a step would change nothing: no body
  // integrates, no pair is tested and no island wakes.
  if (moving.empty() && !AnyBodyAwake()) return;
  ApplyDrag(dt);

  // 2. Move requests: kinematic bodies get their target as the pose the step moves them
  //    to; dynamic ones get the velocity that reaches it, and land on it exactly after.
  for (PhysicsEntry* e : moving) {
    btRigidBody& rb = *e->rb;
    Vector3 pos;
    Quaternion rot;
    ObjectPoseOf(*e, pos, rot);
    const Vector3 targetPos = e->movePos ? e->movePosTarget : pos;
    const Quaternion targetRot = e->moveRot ? e->moveRotTarget : rot;
    Activate(*e, true);
    if (e->kind == EntryKind::Kinematic) {
      rb.setWorldTransform(BodyPoseFor(*e, targetPos, targetRot));
      continue;
    }
    if (e->kind != EntryKind::Dynamic) continue;
    e->savedLinear = rb.getLinearVelocity();
    e->savedAngular = rb.getAngularVelocity();
    const btTransform from = rb.getWorldTransform();
    const btTransform to = BodyPoseFor(*e, targetPos, targetRot);
    btVector3 linear, angular;
    btTransformUtil::calculateVelocity(from, to, dt, linear, angular);
    if (e->movePos) rb.setLinearVelocity(linear);
    if (e->moveRot) rb.setAngularVelocity(angular);
  }

  // 3. Simulate.
  world.stepSimulation(dt, 0, dt);

  // 4. Finish the moves, then write awake bodies back.
  for (PhysicsEntry* e : moving) {
    btRigidBody& rb = *e->rb;
    if (e->kind == EntryKind::Dynamic) {
      Vector3 pos;
      Quaternion rot;
      ObjectPoseOf(*e, pos, rot);
      if (e->movePos) pos = e->movePosTarget;
      if (e->moveRot) rot = e->moveRotTarget;
      const btTransform pose = BodyPoseFor(*e, pos, rot);
      rb.setWorldTransform(pose);
      rb.setInterpolationWorldTransform(pose);
      if (e->movePos) rb.setLinearVelocity(e->savedLinear);
      if (e->moveRot) rb.setAngularVelocity(e->savedAngular);
      world.updateSingleAabb(&rb);
    }
    if (e->kind != EntryKind::Static) PullTransform(*e);
    e->movePos = e->moveRot = e->inMoveList = false;
  }
  moving.clear();
  for (size_t i = 0; i < entries.size(); ++i) {
    PhysicsEntry& e = *entries[i];
    if (e.kind == EntryKind::Dynamic && e.rb->isActive()) PullTransform(e);
  }
  cachedParent = nullptr;
  FreezeResting(dt);

  // 5. Trigger contacts that began in this step.
  CollectTriggerReports();
  DeliverTriggerReports();
}

void PhysicsBridge::ApplyDrag(float dt) {
  for (PhysicsEntry* e : entries) {
    if (e->kind != EntryKind::Dynamic || !e->body || !e->rb->isActive()) continue;
    btRigidBody& rb = *e->rb;
    if (e->body->drag() > 0) rb.setLinearVelocity(rb.getLinearVelocity() * DragKeeps(e->body->drag(), dt));
    if (e->body->angularDrag() > 0)
      rb.setAngularVelocity(rb.getAngularVelocity() * DragKeeps(e->body->angularDrag(), dt));
  }
}

bool PhysicsBridge::AnyBodyAwake() const {
  for (const PhysicsEntry* e : entries)
    if (e->kind != EntryKind::Static && e->rb->isActive()) return true;
  return false;
}

void PhysicsBridge::CollectTriggerReports() {
  scratchPairs.clear();
  if (triggerEntries > 0) {
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
      const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      const PhysicsEntry* a = EntryOf(m->getBody0());
      const PhysicsEntry* b = EntryOf(m->getBody1());
      if (!a->trigger && !b->trigger) continue;
      const btScalar limit =
          a->kind == EntryKind::Dynamic || b->kind == EntryKind::Dynamic ? kBodyTouchDistance : kSceneryTouchDistance;
      for (int p = 0; p < m->getNumContacts(); ++p) {
        if (m->getContactPoint(p).getDistance() < limit) {
          scratchPairs.push_back(PairKey(a->id, b->id));
          break;
        }
      }
    }
    std::sort(scratchPairs.begin(), scratchPairs.end());
    scratchPairs.erase(std::unique(scratchPairs.begin(), scratchPairs.end()), scratchPairs.end());
  }
  reports.clear();
  auto prev = touchingPairs.begin();
  for (uint64_t key : scratchPairs) {
    while (prev != touchingPairs.end() && *prev < key) ++prev;
    if (prev != touchingPairs.end() && *prev == key) continue;
    const PhysicsEntry* a = FindById(static_cast<uint32_t>(key >> 32));
    const PhysicsEntry* b = FindById(static_cast<uint32_t>(key & 0xffffffffu));
    if (!a || !b) continue;
    reports.push_back({a->handle, b->handle, a->id, b->id, a->generation, b->generation});
  }
  touchingPairs.swap(scratchPairs);
}

void PhysicsBridge::DeliverTriggerReports() {
  if (reports.empty()) return;
  // Callbacks may switch colliders off or destroy objects; each report is checked again
  // just before it goes out.
  const std::vector<Report> queue = std::move(reports);
  reports.clear();
  auto stillLive = [this](uint32_t id, uint32_t gen, ObjectHandle h) -> GameObject* {
    const PhysicsEntry* e = FindById(id);
    if (!e || e->generation != gen || e->colliders.empty()) return nullptr;
    GameObject* o = scene.Get(h);
    return o == e->object ? o : nullptr;
  };
  for (const Report& r : queue) {
    GameObject* a = stillLive(r.idA, r.genA, r.a);
    GameObject* b = a ? stillLive(r.idB, r.genB, r.b) : nullptr;
    if (a && b) scene.DispatchTriggerEnter(*a, *b);
  }
}

// --- resting bodies inside moving heaps ---------------------------------------------

void SimulationWorld::calculateSimulationIslands() {
  bridge.ThawTouched();
  bridge.ThawUnsupported();
  btDiscreteDynamicsWorld::calculateSimulationIslands();
}

void PhysicsBridge::Activate(PhysicsEntry& e, bool force) {
  Thaw(e);
  e.rb->activate(force);
}

void PhysicsBridge::Freeze(PhysicsEntry& e) {
  btRigidBody& rb = *e.rb;
  rb.setLinearVelocity(btVector3(0, 0, 0));
  rb.setAngularVelocity(btVector3(0, 0, 0));
  rb.clearForces();
  // Without mass the solver treats it as fixed; its pose stays exactly where it rested.
  rb.setMassProps(0, btVector3(0, 0, 0));
  rb.updateInertiaTensor();
  rb.setActivationState(ISLAND_SLEEPING);
  e.frozen = true;
  ++frozenEntries;
}

void PhysicsBridge::Thaw(PhysicsEntry& e) {
  if (!e.frozen) return;
  e.frozen = false;
  --frozenEntries;
  e.restTime = 0;
  e.hadSupport = false;
  ApplyMass(e);
  e.rb->setDeactivationTime(0);
  e.rb->setActivationState(ACTIVE_TAG);
  MarkRestingOn(e);
}

void PhysicsBridge::MarkRestingOn(const PhysicsEntry& e) {
  if (frozenEntries == 0 || !e.rb || !e.rb->getBroadphaseHandle()) return;
  // Frozen bodies lying on this one had no contact with it to tell (resting pairs are not
  // tested): from now on it carries them, so they fall once it has gone from under them,
  // even if it goes before the next step has seen them touch.
  btVector3 lo, hi;
  e.rb->getCollisionShape()->getAabb(e.rb->getWorldTransform(), lo, hi);
  struct Above : btBroadphaseAabbCallback {
    const btCollisionObject* self;
    btScalar top;
    explicit Above(const btCollisionObject* o, btScalar t) : self(o), top(t) {}
    bool process(const btBroadphaseProxy* proxy) override {
      const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      PhysicsEntry* entry = other != self ? EntryOf(other) : nullptr;
      if (entry && entry->frozen && !entry->trigger && proxy->m_aabbMin.y() > top - kRestingOverlap)
        entry->hadSupport = true;
      return true;
    }
  } above(e.rb.get(), hi.y());
  const btVector3 slack(0, kThawContactGap, 0);
  broadphase.aabbTest(lo, hi + slack, above);
}

void PhysicsBridge::ThawTouched() {
  if (frozenEntries == 0) return;
  const int count = dispatcher.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    PhysicsEntry* a = EntryOf(m->getBody0());
    PhysicsEntry* b = EntryOf(m->getBody1());
    if (a->frozen == b->frozen) continue;
    PhysicsEntry& frozen = a->frozen ? *a : *b;
    const PhysicsEntry& mover = a->frozen ? *b : *a;
    if (mover.kind == EntryKind::Static || mover.trigger || frozen.trigger || !mover.rb->isActive()) continue;
    const btRigidBody& rb = *mover.rb;
    const bool moverIsA = &mover == a;
    for (int p = 0; p < m->getNumContacts(); ++p) {
      const btManifoldPoint& point = m->getContactPoint(p);
      if (point.getDistance() > kThawContactGap) continue;
      // The normal points from B towards A: is the mover underneath, carrying the frozen body?
      const btScalar up = moverIsA ? -point.m_normalWorldOnB.y() : point.m_normalWorldOnB.y();
      const btScalar limit = up > kSupportNormal ? kSupportSpeed : kThawSpeed;
      const btVector3& at = moverIsA ? point.getPositionWorldOnA() : point.getPositionWorldOnB();
      if (rb.getVelocityInLocalPoint(at - rb.getCenterOfMassPosition()).length2() > limit * limit) {
        Thaw(frozen);
        break;
      }
    }
  }
}

void PhysicsBridge::ThawUnsupported() {
  if (frozenEntries == 0) return;
  const uint32_t check = ++supportChecks;
  const int count = dispatcher.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    PhysicsEntry* a = EntryOf(m->getBody0());
    PhysicsEntry* b = EntryOf(m->getBody1());
    if (!a->frozen && !b->frozen) continue;
    if (a->trigger || b->trigger) continue;
    for (int p = 0; p < m->getNumContacts(); ++p) {
      const btManifoldPoint& point = m->getContactPoint(p);
      if (point.getDistance() > kThawContactGap) continue;
      // The normal points from B towards A: up means A rests on B.
      const btScalar up = point.m_normalWorldOnB.y();
      if (a->frozen && up > kSupportNormal) a->supportCheck = check;
      if (b->frozen && -up > kSupportNormal) b->supportCheck = check;
    }
  }
  for (PhysicsEntry* e : entries) {
    if (!e->frozen) continue;
    if (e->supportCheck == check)
      e->hadSupport = true;
    else if (e->hadSupport)
      Thaw(*e);  // what held it up has gone from under it
  }
}

void PhysicsBridge::ThawPartners(const PhysicsEntry& e) {
  if (frozenEntries == 0 || !e.rb || !e.rb->getBroadphaseHandle()) return;
  // Frozen neighbours of a frozen body have no contacts to look at (resting pairs are not
  // tested), so what lies within its bounds is thawed.
  struct Near : btBroadphaseAabbCallback {
    PhysicsBridge& bridge;
    const btCollisionObject* self;
    Near(PhysicsBridge& b, const btCollisionObject* o) : bridge(b), self(o) {}
    bool process(const btBroadphaseProxy* proxy) override {
      const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (other != self)
        if (PhysicsEntry* entry = EntryOf(other)) bridge.Thaw(*entry);
      return true;
    }
  } near(*this, e.rb.get());
  btVector3 lo, hi;
  e.rb->getCollisionShape()->getAabb(e.rb->getWorldTransform(), lo, hi);
  const btVector3 slack(kThawContactGap, kThawContactGap, kThawContactGap);
  broadphase.aabbTest(lo - slack, hi + slack, near);
}

void PhysicsBridge::FreezeResting(float dt) {
  for (PhysicsEntry* e : entries) {
    if (e->kind != EntryKind::Dynamic || e->frozen) continue;
    const btRigidBody& rb = *e->rb;
    const bool resting = rb.isActive() && rb.getLinearVelocity().length2() < kRestSpeed * kRestSpeed &&
                         rb.getAngularVelocity().length2() < kRestSpin * kRestSpin;
    e->restTime = resting ? e->restTime + dt : 0;
    if (e->restTime >= kFreezeDelay) Freeze(*e);
  }
}
