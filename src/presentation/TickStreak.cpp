/*
 * Turns the gaps between fills into a step: with three steps, quick fills give 0, 1, 2, 2.
 */
#include "presentation/TickStreak.h"

#include <algorithm>

size_t TickStreak::Next(double now, size_t steps) {
  const bool streak = anyFill && now - lastFill <= window;
  // Zero steps count as one, which keeps the unsigned subtraction from wrapping.
  current = streak ? std::min(current + 1, std::max<size_t>(steps, 1) - 1) : 0;
  lastFill = now;
  anyFill = true;
  return current;
}
