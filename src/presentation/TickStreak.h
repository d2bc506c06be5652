#pragma once
// The rising fill tick: a fill within `window` seconds of the previous one sounds one step
// (a semitone) higher, up to the top step; a longer pause starts again from the bottom, so a
// filling streak is heard.
#include <cstddef>

class TickStreak {
 public:
  float window = 0.5f;

  // The step for a fill at game time `now` when `steps` steps exist (at least one).
  size_t Next(double now, size_t steps);
  size_t step() const { return current; }

 private:
  size_t current = 0;
  double lastFill = 0;
  bool anyFill = false;
};
