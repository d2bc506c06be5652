#pragma once
// A loose cube of the pile. Touching an unfilled hole counts it at once, lights the hole up
// in its picture colour and glides the cube into it; falling into the catch volume under the
// board puts it back above the scooper, as often as it happens, so no cube is ever lost. One
// flung so far that it falls past the catch volume is put back too, once it is well below it.
#include <cstdint>

#include "level/LevelState.h"
#include "platform/animation/Sequence.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectHandle.h"
#include "platform/core/StateField.h"

class BoxCollider;
class Rigidbody;

class movingCube : public CloneableComponent<movingCube> {
 public:
  // Glide speed into a hole, units per second.
  static constexpr float kGlideSpeed = 6.5f;
  // A cube this far below the pile's parent has missed the catch volume (6 below the board).
  static constexpr float kLostBelow = 12.0f;
  // Cubes put back above the scooper since the scene was made.
  static constexpr StateField<&LevelState::catchReturns> catchReturns{};

  BoxCollider* bc = nullptr;
  Rigidbody* rb = nullptr;
  bool isAutoDestroy = true;
  // The scooper's object, set on the template by the scene set-up and copied to every cube:
  // a caught cube drops back 2 units above it, or above the pile's parent while there is none.
  ObjectHandle scooper;

  movingCube() = default;
  // A copy finds its own parts.
  movingCube(const movingCube& other);

  void Awake() override;
  void OnTriggerEnter(GameObject& other) override;
  void FixedUpdate() override;
  // Removes the cube's object after `time` seconds unless StopAutoDestroy comes first.
  void DestroySelf(float time);
  void StopAutoDestroy();

 private:
  void FillHole(GameObject& hole);
  void ReturnToScooper();

  bool isGliding = false;
  SequenceHandle pendingDestroy;
};
