/*
 * Keeps the last kFrames frames in parallel ring buffers that share one write position, and does
 * the sorting only when a summary is asked for, so recording a frame costs a few stores and no
 * allocation.
 */
#include "platform/runtime/FrameCpuTimes.h"

#include <algorithm>
#include <ctime>
#include <vector>

namespace {
FrameCpuTimes::Percentiles Of(const float* values, size_t n) {
  FrameCpuTimes::Percentiles out;
  if (n == 0) return out;
  std::vector<float> sorted(values, values + n);
  std::sort(sorted.begin(), sorted.end());
  // The index is q * n rounded down: with 600 values p50 reads index 300 and p99 index 594, and
  // with a single value both read index 0.
  const auto at = [&](double q) { return static_cast<double>(sorted[std::min(n - 1, static_cast<size_t>(q * n))]); };
  out.p50 = at(0.5);
  out.p99 = at(0.99);
  out.max = sorted.back();
  return out;
}
}  // namespace

double FrameCpuTimes::ThreadCpuMs() {
  timespec t{};
#ifdef __EMSCRIPTEN__
  // The page has no clock of a thread's CPU time; its one thread's time is the monotonic clock's.
  clock_gettime(CLOCK_MONOTONIC, &t);
#else
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
#endif
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

void FrameCpuTimes::Record(double gameMs, double renderMs, double playerMs, int64_t fixedSteps) {
  game[next] = static_cast<float>(gameMs);
  render[next] = static_cast<float>(renderMs);
  player[next] = static_cast<float>(playerMs);
  steps[next] = static_cast<float>(fixedSteps);
  next = (next + 1) % kFrames;
  // Until the ring is full the filled slots are exactly 0 to count - 1, which is why Summarise can
  // read a plain prefix; afterwards next points at the oldest frame.
  count = std::min(count + 1, kFrames);
}

FrameCpuTimes::Summary FrameCpuTimes::Summarise() const {
  Summary out;
  out.frames = count;
  out.game = Of(game.data(), count);
  out.render = Of(render.data(), count);
  out.player = Of(player.data(), count);
  out.steps = Of(steps.data(), count);
  std::vector<float> oneStep;
  for (size_t i = 0; i < count; ++i)
    if (steps[i] == 1.0f) oneStep.push_back(game[i]);
  out.oneStepFrames = oneStep.size();
  out.gameOneStep = Of(oneStep.data(), oneStep.size());
  return out;
}
