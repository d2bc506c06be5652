#pragma once
// The one global random generator (xorshift128). Level building seeds it with the level
// number and restores the previous state afterwards, so State()/SetState() must capture
// everything that decides the next draws. Its state belongs to the running engine: every
// engine starts from the same first state until the program seeds it.
#include <cstdint>

class Random {
 public:
  struct State {
    uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    bool operator==(const State&) const = default;
  };

  static void InitState(int32_t seed);
  static State GetState();
  static void SetState(State state);

  // Integer in [minInclusive, maxExclusive); returns min when max <= min.
  static int32_t Range(int32_t minInclusive, int32_t maxExclusive);
  // Float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  // Float in [0, 1].
  static float value();
  static uint32_t NextUInt();
};
