// What each quality profile costs on the largest shipped level: the whole headless frame at
// the profile's frame rate and one physics step, while the scooper pushes through a freshly
// dropped loose-cube pile of one cube per hole (every cube awake and struck: the dearest case
// of play). Each round drops the pile and starts the scooper again from the same start, so
// every profile pays for the same work.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ShippedGame.h"
#include "WaypointDriver.h"
#include "app/StoreKeys.h"
#include "control/WiperController.h"
#include "level/Level_Creator.h"
#include "platform/core/BuildConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Engine.h"
#include "presentation/Quality_Manager.h"
#include "scene/GameScene.h"

namespace {
constexpr double kRoundSeconds = 2.0;

struct LargestLevel {
  LargestLevel() {
    Log::SetEcho(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "brimfold-quality-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    dir = pattern;
    LoadShippedConfiguration();
    engine = std::make_unique<Engine>(
        EngineOptions{.headless = true, .dataDir = dir, .storeKeys = StoreKeys::FromBuildConfig()});
    GameScene::Build(engine->scene());
    engine->Step();
    Level_Creator& lc = *Level_Creator::instance;
    int best = 1;
    for (int level = 1; level <= static_cast<int>(lc.worldlevelList().size()); ++level) {
      lc.CreateLevel(level);
      engine->Step();
      if (lc.board.requireCounter > holes) holes = lc.board.requireCounter, best = level;
    }
    lc.CreateLevel(best);
    engine->Step();
    level = best;
    // One loose cube per hole, stacked in columns on the board just ahead of the scooper.
    const GameObject& cube = *lc.board.movingCube_Template;
    for (int i = 0; i < holes; ++i) {
      GameObject& copy = engine->scene().Instantiate(cube, &lc.board.GeneratedCubeParent->transform());
      const int layer = i / 100, k = i % 100;
      starts.push_back({(k % 10) * 1.05f - 4.7f + (layer % 2) * 0.3f, 0.6f + layer * 1.05f, (k / 10) * 1.05f - 10});
      copy.transform().SetPosition(starts.back());
      copy.SetActive(true);
      bodies.push_back(copy.GetComponent<Rigidbody>());
    }
    scooper = WiperController::instance->rb;
    scooperStart = scooper->position();
    scooperRest = scooper->rotation();
  }
  ~LargestLevel() {
    engine.reset();
    BuildConfig::Unload();
    std::filesystem::remove_all(dir);
  }
  void Choose(int profile) {
    Quality_Manager::currentIndex = profile;
    Quality_Manager::instance->UpdateProfile();
  }
  void DropPile() {
    for (size_t i = 0; i < bodies.size(); ++i) {
      bodies[i]->SetPosition(starts[i]);
      bodies[i]->SetRotation(Quaternion::identity());
      bodies[i]->SetVelocity({});
      bodies[i]->SetAngularVelocity({});
      bodies[i]->WakeUp();
    }
    scooper->SetPosition(scooperStart);
    scooper->SetRotation(scooperRest);
    scooper->SetVelocity({});
    scooper->SetAngularVelocity({});
    driver = WaypointDriver{kThroughThePile};
    driver.heading = 0;
    driver.rest = scooperRest;
    driver.catchUp = 1;
  }
  // The drag's push on the scooper for one physics step: it turns toward the next waypoint
  // and is given all its missing speed (its own heavy drag would swallow a gentler push).
  void Push(float step) { driver.Drive(*scooper, step); }

  // Up through the pile's middle, round its far side and back down through it.
  static inline const std::vector<Vector3> kThroughThePile = {{0, 0, 2}, {5, 0, -3}, {0, 0, -11}, {-5, 0, -3}};

  std::string dir;
  std::unique_ptr<Engine> engine;
  int holes = 0, level = 1;
  std::vector<Vector3> starts;
  std::vector<Rigidbody*> bodies;
  Rigidbody* scooper = nullptr;  // the game's scooper body, driven here as a drag drives it
  Vector3 scooperStart;
  Quaternion scooperRest;
  WaypointDriver driver{kThroughThePile};
};

LargestLevel& Scene() {
  static LargestLevel s;
  return s;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_ProfileOnLargestLevel(benchmark::State& state) {
  LargestLevel& s = Scene();
  const int profile = static_cast<int>(state.range(0));
  s.Choose(profile);
  const Quality& q = Quality_Manager::instance->quality[static_cast<size_t>(profile)];
  const double frame = 1.0 / q.FrameRate;
  const int frames = static_cast<int>(kRoundSeconds * q.FrameRate);
  double frameTotal = 0, physicsTotal = 0;
  int64_t frameCount = 0, stepCount = 0;
  for (auto _ : state) {
    s.DropPile();
    for (int f = 0; f < frames; ++f) {
      const auto t0 = std::chrono::steady_clock::now();
      s.Push(static_cast<float>(frame));
      s.engine->Frame(frame);
      frameTotal += Seconds(std::chrono::steady_clock::now() - t0);
    }
    frameCount += frames;
    // The step alone, from the same start: the pile as it lands.
    s.DropPile();
    const int steps = static_cast<int>(kRoundSeconds / q.TimeStep);
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i) {
      s.Push(q.TimeStep);
      s.engine->physics().Step(q.TimeStep);
    }
    physicsTotal += Seconds(std::chrono::steady_clock::now() - t0);
    stepCount += steps;
    state.SetIterationTime(frameTotal / static_cast<double>(frameCount));
  }
  const double perStep = physicsTotal / static_cast<double>(stepCount);
  state.counters["frame_ms"] = frameTotal / static_cast<double>(frameCount) * 1e3;
  state.counters["step_ms"] = perStep * 1e3;
  state.counters["physics_ms_per_game_s"] = perStep / q.TimeStep * 1e3;
  state.counters["cubes"] = static_cast<double>(s.holes);
  state.SetLabel(q.name + ", level " + std::to_string(s.level) + ", " + std::to_string(q.FrameRate) + " fps, step " +
                 std::to_string(q.TimeStep).substr(0, 6) + " s, " + std::to_string(q.SolverPasses) + " passes");
}
BENCHMARK(BM_ProfileOnLargestLevel)->DenseRange(0, 2)->UseManualTime()->Iterations(4)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
