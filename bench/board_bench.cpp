// Building a board: a 32×32 picture with 500 holes (cells, coins, walls, theme), then the
// frame that clears the previous board.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/CatalogueBuilder.h"
#include "app/StoreKeys.h"
#include "level/Level_Creator.h"
#include "platform/core/BuildConfig.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/render/ImageFile.h"
#include "platform/runtime/Engine.h"
#include "scene/GameScene.h"

namespace fs = std::filesystem;

namespace {
struct BoardWorld {
  fs::path dir = fs::temp_directory_path() / ("brimfold-bench-" + std::to_string(::getpid()));
  std::unique_ptr<Engine> engine;

  BoardWorld() {
    Log::SetEcho(false);
    const std::string source = Paths::assetsPath();
    fs::create_directories(dir / "assets");
    fs::copy(fs::path(source) / "scene", dir / "assets/scene", fs::copy_options::recursive);
    for (const char* world : {"NORMAL", "CHRISTMAS"}) {
      fs::create_directories(dir / "assets/Resources" / world);
      // 500 of the 1024 pixels opaque, spread over the picture.
      ImageFile picture(32, 32, {});
      int holes = 0;
      for (int i = 0; i < 1024 && holes < 500; ++i)
        if ((i * 37) % 1024 < 512) picture.SetPixel(i % 32, i / 32, {200, 80, 40, 255}), ++holes;
      picture.WritePng((dir / "assets/Resources" / world / "1.png").string());
    }
    Paths::SetAssetsPath((dir / "assets").string());
    CatalogueBuilder::Run((dir / "assets").string());
    BuildConfig::LoadText(R"({"storeKeys":["Bench123","Bench456","Bench789","BenchABC","BenchDEF"],
                               "services":{"tuningServer":"","remoteConfig":"","analyticsCollector":""}})",
                          "bench-build.json");
    EngineOptions options;
    options.dataDir = (dir / "data").string();
    options.storeKeys = StoreKeys::FromBuildConfig();
    engine = std::make_unique<Engine>(options);
    GameScene::Build(engine->scene());
    engine->Step();
  }
  ~BoardWorld() {
    engine.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

BoardWorld& World() {
  static BoardWorld world;
  return world;
}

// The budgeted work: CreateLevel itself. The frame after it (destroying the previous
// board, the physics world taking in the new cells) is timed apart.
void BM_CreateLevel32x32(benchmark::State& state) {
  // One scene for every run of the benchmark functions.
  BoardWorld& world = World();
  Level_Creator& lc = *Level_Creator::instance;
  for (auto _ : state) {
    lc.CreateLevel(1);
    state.PauseTiming();
    world.engine->Step();
    state.ResumeTiming();
  }
  state.counters["holes"] = lc.board.requireCounter;
  state.counters["cells"] = static_cast<double>(lc.board.childObj.size());
}
BENCHMARK(BM_CreateLevel32x32)->Unit(benchmark::kMillisecond);

void BM_CreateLevel32x32WithNextFrame(benchmark::State& state) {
  BoardWorld& world = World();
  Level_Creator& lc = *Level_Creator::instance;
  for (auto _ : state) {
    lc.CreateLevel(1);
    world.engine->Step();
  }
}
BENCHMARK(BM_CreateLevel32x32WithNextFrame)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
