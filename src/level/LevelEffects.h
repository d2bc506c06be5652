#pragma once
// The finished picture's show: the pattern effect lifts and tilts the picture towards the
// camera and starts a wave that runs across it again and again; each tap of the break window
// then throws a share of its cells off the board, and the last share ends the break mode.
// Holes are walked in the board's diagonal order.
#include <cstdint>

#include "platform/animation/Tween.h"
#include "platform/math/Vector3.h"

class Level_Creator;

class LevelEffects {
 public:
  // --- scene values ----------------------------------------------------------------
  Vector3 EmptyCubePatternZoomPos{0, 25, -20};  // where the picture moves to (fitted to the view)
  Vector3 WaveEffectAngle{0, 0, 0};             // turn of each cell in a turning pass
  float WaveEffectMultiplier = 0.02f;           // seconds of delay per step of row + column
  int32_t waveCounter = 0;                      // 0: the next pass hops, else it turns
  int32_t NUMBER_OF_BREAKS = 3;                 // taps that break the picture
  float BreakShakeDuration = 0.5f;
  float BreakShakeStrenth = 0.1f;
  int32_t BreakVibration = 1;
  float BreakRandomness = 90;
  int32_t BreakVelocity = 2;  // bound of a broken cell's launch speed, per axis
  Tween shaketween;

  explicit LevelEffects(Level_Creator& owner) : lc(owner) {}
  LevelEffects(const LevelEffects&) = delete;
  LevelEffects& operator=(const LevelEffects&) = delete;

  // Publishes the fields under the level builder's name.
  void Expose(uint64_t ownerSerial);

  void DoPatternEffect();
  void DoWaveEffect();
  void DoBreakEffect();

 private:
  void StartWaveTimer();
  // The lift that keeps the grown, tilted picture wholly in the framed view: towards the
  // camera from the picture's middle, as far as it still fits the board's band. The lift
  // set in the scene when there is no framed camera.
  Vector3 LiftInView() const;
  void BreakOff(class Cell& hole);

  Level_Creator& lc;
};
