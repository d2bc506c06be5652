#pragma once
// The scene's rigid-body world. Rigidbody and BoxCollider components register with the
// world of the running engine as they are enabled; the engine steps it after every fixed
// step. A step
//   1. pushes objects whose transform was written since the last step into the world
//      (a teleport; parents that move or scale carry their children's colliders along),
//   2. simulates one fixed step,
//   3. writes awake bodies back to their transforms,
//   4. reports trigger contacts that began in this step to both objects' components.
// While every body sleeps and nothing is being moved, steps 2 to 4 are skipped: they would
// change nothing. The simulation backend stays behind this header; game code never sees it.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/core/EngineCurrent.h"
#include "platform/math/Vector3.h"

class GameObject;
class Scene;
struct PhysicsBridge;

// The world of the running engine is Current() (null when there is none).
class PhysicsWorld : public EngineCurrent<PhysicsWorld> {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Vector3 gravity() const { return gravityValue; }
  void SetGravity(Vector3 g);

  // Contact solver passes per step (8 by default): fewer are cheaper, and softer in
  // tall stacks.
  int solverIterations() const;
  void SetSolverIterations(int n);

  // One simulation step of `dt` seconds, with the transform sync and trigger reports.
  void Step(float dt);

  // Objects taking part in the simulation, and how many of their bodies are awake.
  size_t objectCount() const;
  size_t awakeBodyCount() const;
  // Steps run since the world was made.
  uint64_t stepCount() const { return steps; }

  // Drops every pair and lets them form again under the current layer rules (Physics).
  void RefilterPairs();

  // Forgets what the simulation carried over from earlier steps (the pairs and their contact
  // caches, the broadphase tree and its ids, the solver's state) and puts the objects back
  // in the order they were made, before the next step. A new board starts with it, so that
  // how its pile moves depends on the objects there are and not on the boards played before.
  void StartAfresh();

 private:
  friend class Rigidbody;
  friend class BoxCollider;

  // The backend side, for the physics components' own sources.
  PhysicsBridge& bridge() { return *bridgePtr; }

  // Rebuilds the object's simulation entry from its live Rigidbody and BoxColliders.
  void Refresh(GameObject& object);
  // Refreshes the colliders below a body that was switched on or off.
  void RefreshDescendants(GameObject& object);
  // Drops the object's entry without looking at its components (they are being torn down).
  void Forget(const GameObject& object);

  std::unique_ptr<PhysicsBridge> bridgePtr;
  Vector3 gravityValue{0, -9.81f, 0};
  uint64_t steps = 0;
};
