// The loose-cube pile in play: the game's own scene with a shipped level, its pile stood by
// the shape builder, and a scooper-sized body that turns toward waypoints through the pile
// and is pushed along its facing, as the player's drag drives it. One iteration is one
// physics step (triggers and the cubes' fills included); the median is reported beside the
// mean, with how many bodies were awake. A second benchmark stalls whole frames in the same
// play and shows that the fixed steps a frame catches up on stay bounded.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <memory>
#include <vector>

#include "ShippedGame.h"
#include "WaypointDriver.h"
#include "level/Cell.h"
#include "level/Level_Creator.h"
#include "level/ShapeBuilder.h"
#include "level/movingCube.h"
#include "platform/core/BuildConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Engine.h"
#include "scene/GameScene.h"
#include "scene/StartLevel.h"

namespace fs = std::filesystem;

namespace {
struct PlayWorld {
  fs::path dir = fs::temp_directory_path() / ("brimfold-pile-bench-" + std::to_string(::getpid()));
  std::unique_ptr<Engine> engine;
  Rigidbody* scooper = nullptr;
  WaypointDriver driver{
      {{0, 0, -9}, {-6, 0, -9}, {0, 0, -14}, {6, 0, -9}, {0, 0, -9}, {0, 0, 4}, {-3, 0, -12}, {3, 0, -6}}};

  explicit PlayWorld(int level) {
    engine = StartShippedGame((dir / "data").string());
    StartLevel::Apply("NORMAL", level);
    engine->AdvanceSeconds(0.5);  // board, then the pile

    GameObject& o = engine->scene().CreateObject("Scooper");
    o.transform().SetPosition({0, 1.1f, 2});
    scooper = &o.AddComponent<Rigidbody>();
    scooper->SetMass(5);
    scooper->SetDrag(1);
    // It glides over the picture's pits instead of dropping into them.
    scooper->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationX |
                            RigidbodyConstraints::FreezeRotationZ);
    scooper->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
    o.AddComponent<BoxCollider>().SetSize({3, 1, 0.5f});
    // Cubes pushed off the board come back above it, as in the game.
    for (Cell* cube : Level_Creator::instance->movingCubesList)
      if (auto* loose = cube->GetComponent<movingCube>()) loose->scooper = o.handle();
  }
  ~PlayWorld() {
    engine.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // Turns toward the next waypoint and pushes along the facing.
  void Drive() { driver.Drive(*scooper, Time::fixedDeltaTime); }
};

double Milliseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// Fifteen seconds of pushing through the pile of a shipped level (33: the largest pile).
void BM_ScooperThroughPile(benchmark::State& state) {
  PlayWorld world(static_cast<int>(state.range(0)));
  PhysicsWorld& physics = world.engine->physics();
  Scene& scene = world.engine->scene();
  std::vector<double> steps;
  double awakeSum = 0, awakeMax = 0;
  for (auto _ : state) {
    world.Drive();
    const auto t0 = std::chrono::steady_clock::now();
    scene.RunFixedUpdate();
    physics.Step(Time::fixedDeltaTime);
    const double ms = Milliseconds(std::chrono::steady_clock::now() - t0);
    state.SetIterationTime(ms / 1e3);
    steps.push_back(ms);
    scene.FlushDestroyed();
    const double awake = static_cast<double>(physics.awakeBodyCount());
    awakeSum += awake;
    awakeMax = std::max(awakeMax, awake);
  }
  std::sort(steps.begin(), steps.end());
  state.counters["cubes"] = Level_Creator::instance->board.requireCounter;
  state.counters["shape"] = static_cast<double>(ShapeBuilder::shapetype.value());
  state.counters["median_ms"] = steps[steps.size() / 2];
  state.counters["p90_ms"] = steps[steps.size() * 9 / 10];
  state.counters["max_ms"] = steps.back();
  state.counters["awake_mean"] = awakeSum / static_cast<double>(steps.size());
  state.counters["awake_max"] = awakeMax;
}
BENCHMARK(BM_ScooperThroughPile)
    ->DenseRange(33, 40)
    ->Arg(10)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1500);
// A frame that took `stall` seconds (a hitch, a slow device) in the middle of play: the frame's
// fixed steps are bounded by the engine's delta cap, so the frame costs a bounded number of
// steps and the next frame is back to its usual one or two instead of spiralling.
void BM_StalledFrameCatchUp(benchmark::State& state) {
  PlayWorld world(33);
  Engine& engine = *world.engine;
  const double stall = static_cast<double>(state.range(0)) / 1000;
  for (int i = 0; i < 120; ++i) {  // get the pile moving first
    world.Drive();
    engine.Frame(1.0 / 60);
  }
  std::vector<double> frames;
  int64_t stalledSteps = 0, nextSteps = 0;
  for (auto _ : state) {
    world.Drive();
    const auto t0 = std::chrono::steady_clock::now();
    engine.Frame(stall);
    const double ms = Milliseconds(std::chrono::steady_clock::now() - t0);
    state.SetIterationTime(ms / 1e3);
    frames.push_back(ms);
    stalledSteps = std::max(stalledSteps, engine.fixedStepsLastFrame());
    world.Drive();
    engine.Frame(1.0 / 60);
    nextSteps = std::max(nextSteps, engine.fixedStepsLastFrame());
  }
  std::sort(frames.begin(), frames.end());
  state.counters["stall_s"] = stall;
  state.counters["steps_stalled_max"] = static_cast<double>(stalledSteps);
  state.counters["steps_next_max"] = static_cast<double>(nextSteps);
  state.counters["median_ms"] = frames[frames.size() / 2];
  state.counters["max_ms"] = frames.back();
}
BENCHMARK(BM_StalledFrameCatchUp)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);
}  // namespace

BENCHMARK_MAIN();
