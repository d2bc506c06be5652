/*
 * Puts the running engine's time values back to the same defaults that TimeState declares, through
 * the StateField names.
 */
#include "platform/core/Time.h"

void Time::Reset() {
  deltaTime = unscaledDeltaTime = smoothDeltaTime = 0;
  time = unscaledTime = fixedTime = realtimeSinceStartup = 0;
  fixedDeltaTime = fixedUnscaledDeltaTime = 0.02f;
  timeScale = 1;
  maximumDeltaTime = 1.0f / 3.0f;
  frameCount = 0;
  inFixedTimeStep = false;
  targetFrameRate = -1;
}
