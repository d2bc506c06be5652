// Tween engine budgets: 10,000 running tweens updated within 1 ms a frame, and starting and
// finishing 10,000 one-shot tweens a frame without any allocation once the pool is warm.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "platform/animation/Tween.h"
#include "platform/animation/TweenManager.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/runtime/Engine.h"

namespace {
std::atomic<long> g_allocations{0};
std::atomic<bool> g_counting{false};
}  // namespace

// The replacement pair below is matched; GCC cannot see that through the inlined calls.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

constexpr int kTweens = 10000;

struct World {
  World() : engine(Options()) {
    for (int i = 0; i < kTweens; ++i) objects.push_back(&engine.scene().CreateObject("Cube").transform());
  }
  static EngineOptions Options() {
    EngineOptions o;
    o.openSettings = false;
    return o;
  }
  // One frame of the tween step alone, on the virtual clock.
  void TweenFrame() {
    ++Time::frameCount;
    Time::deltaTime = Time::unscaledDeltaTime = 1.0f / 60;
    Time::time += Time::deltaTime;
    engine.tweens()->Update();
  }
  Engine engine;
  std::vector<Transform*> objects;
};

void BM_Update10kRunningTweens(benchmark::State& state) {
  Log::SetEcho(false);
  World world;
  for (int i = 0; i < kTweens; ++i) {
    Transform& t = *world.objects[static_cast<size_t>(i)];
    if (i % 2 == 0) {
      Tween::LocalMove(t, {1, 2, 3}, 1.0f + i * 1e-4f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
    } else {
      Tween::Scale(t, 2, 0.5f).SetLoops(-1, LoopType::Yoyo).OnUpdate([] {});
    }
  }
  for (auto _ : state) world.TweenFrame();
  state.counters["tweens"] = Tween::ActiveCount();
}
BENCHMARK(BM_Update10kRunningTweens)->Unit(benchmark::kMicrosecond);

// Each iteration starts 10,000 two-frame tweens with a completion callback, runs the frames
// that finish them and counts the allocations made meanwhile.
void BM_StartAndFinish10kOneShotTweens(benchmark::State& state) {
  Log::SetEcho(false);
  World world;
  long completed = 0;
  auto round = [&] {
    for (Transform* t : world.objects) Tween::LocalMoveX(*t, 1, 2.0f / 60).OnComplete([&completed] { ++completed; });
    world.TweenFrame();
    world.TweenFrame();
    world.TweenFrame();
  };
  round();  // warms the pool and the running list
  g_allocations = 0;
  long rounds = 0;
  for (auto _ : state) {
    g_counting = true;
    round();
    g_counting = false;
    ++rounds;
  }
  if (Tween::ActiveCount() != 0) state.SkipWithError("one-shot tweens did not finish");
  state.counters["allocations_per_frame"] = static_cast<double>(g_allocations.load()) / (3.0 * rounds);
  state.counters["pool_size"] = static_cast<double>(world.engine.tweens()->poolSize());
  state.counters["completed"] = static_cast<double>(completed);
}
BENCHMARK(BM_StartAndFinish10kOneShotTweens)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
