#include "platform/services/DeviceRating.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {
constexpr int kWorkPerRound = 200000;
// Seconds one round takes on the reference phone.
constexpr double kReferenceSeconds = 0.004;

// Dependent arithmetic the compiler cannot fold away: each step needs the previous one.
float Work(float seed) {
  float x = seed;
  for (int i = 0; i < kWorkPerRound; ++i) x = std::fma(x, 1.0000001f, 0.5f) * 0.999999f;
  return x;
}
}  // namespace

void DeviceRating::Measure() {
  volatile float sink = 0;
  double sum = 0;
  for (int r = 0; r < kRounds; ++r) {
    const auto start = std::chrono::steady_clock::now();
    sink = sink + Work(static_cast<float>(r) + 1.0f);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    sum += 10.0 * kReferenceSeconds / std::max(seconds, 1e-6);
  }
  total = static_cast<float>(sum);
  average = static_cast<float>(sum / kRounds);
}
