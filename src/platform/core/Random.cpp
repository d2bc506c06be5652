/*
 * Four 32-bit words in the engine's CoreState drive each draw: NextUInt shifts them along and
 * returns the new last word, and the other draws are built on it.
 */
#include "platform/core/Random.h"

#include "platform/core/CoreState.h"

namespace {
Random::State& RandomState() { return CoreState::Get().random; }
}  // namespace

// Seed 0 gives 0, 1, 1812433254 and so on, so the words are never all zero, a state xorshift
// cannot leave.
void Random::InitState(int32_t seed) {
  // Each word follows from the one before through the classic 1812433253 recurrence.
  Random::State& g = RandomState();
  uint32_t v = static_cast<uint32_t>(seed);
  g.s0 = v;
  v = 1812433253u * v + 1u;
  g.s1 = v;
  v = 1812433253u * v + 1u;
  g.s2 = v;
  v = 1812433253u * v + 1u;
  g.s3 = v;
}

Random::State Random::GetState() { return RandomState(); }
void Random::SetState(State state) { RandomState() = state; }

uint32_t Random::NextUInt() {
  Random::State& g = RandomState();
  uint32_t t = g.s0 ^ (g.s0 << 11);
  g.s0 = g.s1;
  g.s1 = g.s2;
  g.s2 = g.s3;
  g.s3 = g.s3 ^ (g.s3 >> 19) ^ t ^ (t >> 8);
  return g.s3;
}

int32_t Random::Range(int32_t minInclusive, int32_t maxExclusive) {
  // An empty range takes no draw, so the sequence does not advance.
  if (maxExclusive <= minInclusive) return minInclusive;
  // 64 bits hold the widest span. Range(-2, 3) has span 5; a draw of 7 gives 2, hence 0.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int32_t>(minInclusive + static_cast<int64_t>(NextUInt() % span));
}

float Random::value() { return static_cast<float>(NextUInt() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu); }

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * value();
}
