// Cost of the scooper's models: reading all of the shipped glTF models (part of the start-up),
// the draw list of the game's scene with the scooper carrying them all (one shown), and a frame
// in which the player switches to another model (its trails reset with it).
//   BM_LoadShippedModels            every model file of assets/scene/vehicles.json
//   BM_SceneDrawListWithModels      the main camera's draw list of the shipped scene
//   BM_FrameSwitchingModel          Vehicle_Manager::Select_Click plus one engine frame
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DrawListTiming.h"
#include "app/StoreKeys.h"
#include "platform/core/BuildConfig.h"
#include "platform/core/DataNode.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/Mesh.h"
#include "platform/render/ModelFile.h"
#include "platform/runtime/Engine.h"
#include "scene/ControlScene.h"
#include "scene/GameScene.h"
#include "store/Vehicle_Manager.h"

namespace {
namespace fs = std::filesystem;

// The shipped game scene, one second in, with its saves in a folder of its own.
struct ShippedScene {
  fs::path dir = fs::temp_directory_path() / ("brimfold-vehicles-bench-" + std::to_string(::getpid()));
  std::unique_ptr<Engine> engine;

  ShippedScene() {
    Log::SetEcho(false);
    // The shipped configuration, without the studio's servers.
    BuildConfig::Load(Paths::assetsPath() + "/config/build.json");
    for (const char* service : {"services.tuningServer", "services.remoteConfig", "services.analyticsCollector"})
      BuildConfig::Override(service, "");
    EngineOptions options;
    options.dataDir = dir.string();
    options.storeKeys = StoreKeys::FromBuildConfig();
    engine = std::make_unique<Engine>(options);
    GameScene::Build(engine->scene());
    engine->AdvanceSeconds(1);
  }
  ~ShippedScene() {
    engine.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

void BM_LoadShippedModels(benchmark::State& state) {
  Log::SetEcho(false);
  const DataNode entries = DataNode::LoadFile(ControlScene::VehicleListPath())["vehicles"];
  std::vector<std::string> paths;
  for (size_t k = 0; k < entries.size(); ++k)
    paths.push_back(Paths::assetsPath() + "/" + entries[k]["model"].AsString());
  int64_t vertices = 0;
  for (auto _ : state) {
    vertices = 0;
    for (const std::string& path : paths) vertices += ModelFile::Load(path)->vertexCount();
  }
  state.counters["models"] = static_cast<double>(paths.size());
  state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_LoadShippedModels)->Unit(benchmark::kMillisecond);

void BM_SceneDrawListWithModels(benchmark::State& state) {
  ShippedScene shipped;
  TimeMainCameraDrawList(state);
  state.counters["models_carried"] = static_cast<double>(Vehicle_Manager::instance->vehicles.size());
}
BENCHMARK(BM_SceneDrawListWithModels)->Unit(benchmark::kMicrosecond);

void BM_FrameSwitchingModel(benchmark::State& state) {
  ShippedScene shipped;
  Vehicle_Manager& manager = *Vehicle_Manager::instance;
  const int count = static_cast<int>(manager.vehicles.size());
  int next = 0;
  for (auto _ : state) {
    manager.Select_Click(next);
    next = (next + 1) % count;
    shipped.engine->Step();
  }
}
BENCHMARK(BM_FrameSwitchingModel)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
