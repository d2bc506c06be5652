#pragma once
// Frame and physics time as the game reads it. The engine writes these values each frame;
// inside a fixed step `deltaTime` is the fixed step length, as game code expects there.
// The values live in the running engine's state (TimeState), so every engine starts at zero.
#include <cstdint>

#include "platform/core/EngineCurrent.h"
#include "platform/core/StateField.h"

struct TimeState : EngineCurrent<TimeState> {
  float deltaTime = 0;           // scaled frame delta (fixed step inside FixedUpdate)
  float unscaledDeltaTime = 0;   // frame delta ignoring timeScale
  float smoothDeltaTime = 0;     // deltaTime smoothed over recent frames
  double time = 0;               // game time since start (scaled)
  double unscaledTime = 0;       // time since start ignoring timeScale
  double fixedTime = 0;          // game time at the latest fixed step
  float fixedDeltaTime = 0.02f;  // fixed step length, settable at run time
  float fixedUnscaledDeltaTime = 0.02f;
  float timeScale = 1;                   // 0 pauses game time
  float maximumDeltaTime = 1.0f / 3.0f;  // frame delta cap for physics catch-up
  int64_t frameCount = 0;                // frames started since the engine began
  double realtimeSinceStartup = 0;
  bool inFixedTimeStep = false;
  int targetFrameRate = -1;  // -1: platform default
};

class Time {
 public:
  static constexpr StateField<&TimeState::deltaTime> deltaTime{};
  static constexpr StateField<&TimeState::unscaledDeltaTime> unscaledDeltaTime{};
  static constexpr StateField<&TimeState::smoothDeltaTime> smoothDeltaTime{};
  static constexpr StateField<&TimeState::time> time{};
  static constexpr StateField<&TimeState::unscaledTime> unscaledTime{};
  static constexpr StateField<&TimeState::fixedTime> fixedTime{};
  static constexpr StateField<&TimeState::fixedDeltaTime> fixedDeltaTime{};
  static constexpr StateField<&TimeState::fixedUnscaledDeltaTime> fixedUnscaledDeltaTime{};
  static constexpr StateField<&TimeState::timeScale> timeScale{};
  static constexpr StateField<&TimeState::maximumDeltaTime> maximumDeltaTime{};
  static constexpr StateField<&TimeState::frameCount> frameCount{};
  static constexpr StateField<&TimeState::realtimeSinceStartup> realtimeSinceStartup{};
  static constexpr StateField<&TimeState::inFixedTimeStep> inFixedTimeStep{};
  static constexpr StateField<&TimeState::targetFrameRate> targetFrameRate{};
};
