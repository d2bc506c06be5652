#pragma once
// Frame and physics time as the game reads it. The engine writes these values each frame;
// inside a fixed step `deltaTime` is the fixed step length, as game code expects there.
#include <cstdint>

class Time {
 public:
  static inline float deltaTime = 0;           // scaled frame delta (fixed step inside FixedUpdate)
  static inline float unscaledDeltaTime = 0;   // frame delta ignoring timeScale
  static inline float smoothDeltaTime = 0;     // deltaTime smoothed over recent frames
  static inline double time = 0;               // game time since start (scaled)
  static inline double unscaledTime = 0;       // time since start ignoring timeScale
  static inline double fixedTime = 0;          // game time at the latest fixed step
  static inline float fixedDeltaTime = 0.02f;  // fixed step length, settable at run time
  static inline float fixedUnscaledDeltaTime = 0.02f;
  static inline float timeScale = 1;                   // 0 pauses game time
  static inline float maximumDeltaTime = 1.0f / 3.0f;  // frame delta cap for physics catch-up
  static inline int64_t frameCount = 0;                // frames started since the engine began
  static inline double realtimeSinceStartup = 0;
  static inline bool inFixedTimeStep = false;
  static inline int targetFrameRate = -1;  // -1: platform default

  static void Reset();
};
