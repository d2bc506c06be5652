#include "platform/core/Random.h"

namespace {
Random::State g_state = [] {
  Random::State s;
  s.s0 = 0x12345678u;
  s.s1 = 0x9ABCDEF1u;
  s.s2 = 0x2468ACE0u;
  s.s3 = 0x13579BDFu;
  return s;
}();
}  // namespace

void Random::InitState(int32_t seed) {
  // Each word follows from the one before through the classic 1812433253 recurrence.
  uint32_t v = static_cast<uint32_t>(seed);
  g_state.s0 = v;
  v = 1812433253u * v + 1u;
  g_state.s1 = v;
  v = 1812433253u * v + 1u;
  g_state.s2 = v;
  v = 1812433253u * v + 1u;
  g_state.s3 = v;
}

Random::State Random::GetState() { return g_state; }
void Random::SetState(State state) { g_state = state; }

uint32_t Random::NextUInt() {
  uint32_t t = g_state.s0 ^ (g_state.s0 << 11);
  g_state.s0 = g_state.s1;
  g_state.s1 = g_state.s2;
  g_state.s2 = g_state.s3;
  g_state.s3 = g_state.s3 ^ (g_state.s3 >> 19) ^ t ^ (t >> 8);
  return g_state.s3;
}

int32_t Random::Range(int32_t minInclusive, int32_t maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int32_t>(minInclusive + static_cast<int64_t>(NextUInt() % span));
}

float Random::value() { return static_cast<float>(NextUInt() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu); }

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * value();
}
