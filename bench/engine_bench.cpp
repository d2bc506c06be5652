// Engine core costs: one frame with many idle components, and flushing changed settings.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/StoreKeys.h"
#include "platform/core/BuildConfig.h"
#include "platform/core/Log.h"
#include "platform/runtime/Engine.h"
#include "platform/storage/SecureSettings.h"
#include "platform/storage/SettingsDatabase.h"
#include "platform/storage/StoredSettings.h"

namespace {
// mkdtemp overwrites the six X's in place, so the pattern has to be a writable string, and
// afterwards it holds the name of the folder just created. A failure aborts the run.
std::string MakeTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "brimfold-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  return pattern;
}

// All three per-frame callbacks are overridden with empty bodies, so what is timed is the engine
// reaching each component, not work done inside it.
struct Idle : Component {
  void Update() override {}
  void LateUpdate() override {}
  void FixedUpdate() override {}
};

// Budget: one frame of 1,000 idle components ≤ 0.1 ms.
void BM_FrameWithIdleComponents(benchmark::State& state) {
  Log::SetEcho(false);
  const std::string dir = MakeTempDir();
  Engine engine(EngineOptions{.headless = true, .dataDir = dir});
  for (int i = 0; i < state.range(0); ++i) engine.scene().CreateObject("idle").AddComponent<Idle>();
  // One untimed step, so that work done only on the components' first frame stays out of the
  // figure.
  engine.Step();
  for (auto _ : state) engine.Step();
  state.counters["components"] = static_cast<double>(state.range(0));
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FrameWithIdleComponents)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Budget: flushing 1,000 changed settings ≤ 5 ms (half plain, half encrypted).
void BM_FlushChangedSettings(benchmark::State& state) {
  Log::SetEcho(false);
  const std::string dir = MakeTempDir();
  // Has to come before the engine's options, which take their keys from this configuration.
  BuildConfig::LoadText(R"({"storeKeys":["Bench001","Bench002","Bench003","Bench004","Bench005"]})", "bench");
  Engine engine(EngineOptions{.headless = true, .dataDir = dir, .storeKeys = StoreKeys::FromBuildConfig()});
  const int n = static_cast<int>(state.range(0));
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // A new number each round makes every value differ from the one set before. With 1000
    // settings, round 3 sets 500 plain and 500 secure keys to 3.
    ++round;
    for (int i = 0; i < n / 2; ++i) {
      StoredSettings::SetInt("plain_" + std::to_string(i), round);
      SecureSettings::SetFloat("secure_" + std::to_string(i), static_cast<float>(round));
    }
    state.ResumeTiming();
    engine.settings()->Flush();
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FlushChangedSettings)->Arg(1000)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
