// Analytics on the main thread: recording an event, and writing a frame's events in the
// end-of-frame transaction. The upload runs on other threads and is not measured here.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/runtime/Engine.h"
#include "platform/services/Analytics.h"
#include "platform/services/DesktopAnalytics.h"
#include "platform/storage/SettingsDatabase.h"

namespace {
std::string MakeTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "brimfold-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  return pattern;
}

// The game's analytics service on a fresh data folder, with no collector.
struct AnalyticsBench {
  AnalyticsBench() : dir(MakeTempDir()), engine(EngineOptions{.headless = true, .dataDir = dir}) {
    Log::SetEcho(false);
    Analytics::Install(std::make_unique<DesktopAnalytics>(*engine.settings(), AnalyticsUploader::Options{}));
  }
  ~AnalyticsBench() {
    Analytics::Install(nullptr);
    std::filesystem::remove_all(dir);
  }
  std::string dir;
  Engine engine;
};

void RecordLevelComplete() { Analytics::Record(Analytics::kAppAnalytics, "levelComplete", {{"levelID", int64_t{12}}}); }

constexpr int kEventsPerRound = 100;

// Budget: recording one event ≤ 5 µs on the main thread. Every round's events are written
// (untimed) so the queue stays as small as in play.
void BM_RecordEvent(benchmark::State& state) {
  AnalyticsBench bench;
  for (auto _ : state) {
    for (int i = 0; i < kEventsPerRound; ++i) RecordLevelComplete();
    state.PauseTiming();
    bench.engine.settings()->Flush();
    state.ResumeTiming();
  }
  state.counters["per_event"] = benchmark::Counter(static_cast<double>(state.iterations()) * kEventsPerRound,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RecordEvent)->Unit(benchmark::kMicrosecond);

// The frame's end: one transaction writing the events a frame recorded.
void BM_WriteFrameEvents(benchmark::State& state) {
  AnalyticsBench bench;
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < n; ++i) RecordLevelComplete();
    state.ResumeTiming();
    bench.engine.settings()->Flush();
  }
  state.counters["events"] = n;
}
BENCHMARK(BM_WriteFrameEvents)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
