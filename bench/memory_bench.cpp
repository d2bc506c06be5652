// Resident memory of the headless game in play: the whole scene, every shipped level of the
// NORMAL world built in turn, a few seconds of play on each. Budget: 150 MB.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ShippedGame.h"
#include "app/StoreKeys.h"
#include "level/Level_Creator.h"
#include "platform/core/BuildConfig.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/runtime/Engine.h"
#include "scene/GameScene.h"

namespace fs = std::filesystem;

namespace {
// Linux gives the figure in kB: "VmRSS: 153600 kB" loses its six-character label, stod skips the
// blanks and stops at the unit, and 153600 / 1024 is 150. Without such a line the result is 0.
double ResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

void BM_ResidentMemoryInPlay(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / ("brimfold-memory-" + std::to_string(::getpid()));
  LoadShippedConfiguration();
  double peak = 0;
  int largestBoard = 0;
  for (auto _ : state) {
    EngineOptions options;
    options.dataDir = (dir / "data").string();
    options.storeKeys = StoreKeys::FromBuildConfig();
    Engine engine(options);
    GameScene::Build(engine.scene());
    engine.AdvanceSeconds(1);
    const int levels = static_cast<int>(Level_Creator::instance->catalogue.finalPathList.size());
    // Levels count from 1, so the last one equals the list's size.
    for (int level = 1; level <= levels; ++level) {
      Level_Creator::instance->CreateLevel(level);
      engine.AdvanceSeconds(2);
      largestBoard = std::max(largestBoard, Level_Creator::instance->board.requireCounter);
      // Sampled once per level, after its two seconds of play; a shorter spike between samples is
      // not seen.
      peak = std::max(peak, ResidentMegabytes());
    }
    engine.Quit();
  }
  state.counters["peak_resident_MB"] = peak;
  state.counters["largest_board_holes"] = largestBoard;
  // The engine is already gone here, being local to the loop body. With an error code, a failed
  // removal does not throw and the counters still get reported.
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_ResidentMemoryInPlay)->Iterations(1)->Unit(benchmark::kSecond);
}  // namespace

BENCHMARK_MAIN();
