// The loose-cube pile in play: the game's own scene with a shipped level, its pile stood by
// the shape builder, and a scooper-sized body that turns toward waypoints through the pile
// and is pushed along its facing, as the player's drag drives it. One iteration is one
// physics step (triggers and the cubes' fills included); the median is reported beside the
// mean, with how many bodies were awake.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <memory>
#include <vector>

#include "level/Level_Creator.h"
#include "level/ShapeBuilder.h"
#include "platform/core/BuildConfig.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "scene/GameScene.h"
#include "scene/StartLevel.h"

namespace fs = std::filesystem;

namespace {
struct PlayWorld {
  fs::path dir = fs::temp_directory_path() / ("brimfold-pile-bench-" + std::to_string(::getpid()));
  std::unique_ptr<Engine> engine;
  Rigidbody* scooper = nullptr;
  float heading = 180;
  size_t next = 0;

  explicit PlayWorld(int level) {
    Log::SetEcho(false);
    BuildConfig::LoadText(R"({"storeKeys":["Bench123","Bench456","Bench789","BenchABC","BenchDEF"],
                               "services":{"tuningServer":"","remoteConfig":"","analyticsCollector":""}})",
                          "bench-build.json");
    EngineOptions options;
    options.dataDir = (dir / "data").string();
    engine = std::make_unique<Engine>(options);
    GameScene::Build(engine->scene());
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
  }
  ~PlayWorld() {
    engine.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // Turns toward the next waypoint and pushes along the facing, then steps the world.
  void Drive() {
    static const Vector3 waypoints[] = {{0, 0, -9}, {-6, 0, -9}, {0, 0, -14},  {6, 0, -9},
                                        {0, 0, -9}, {0, 0, 4},   {-3, 0, -12}, {3, 0, -6}};
    const float step = Time::fixedDeltaTime;
    const Vector3 p = scooper->position();
    Vector3 to = waypoints[next] - Vector3{p.x, 0, p.z};
    if (to.magnitude() < 1) {
      next = (next + 1) % std::size(waypoints);
      to = waypoints[next] - Vector3{p.x, 0, p.z};
    }
    const float goal = std::atan2(to.x, to.z) * Mathf::Rad2Deg;
    heading += Mathf::DeltaAngle(heading, goal) * std::min(1.0f, 15 * step);
    const Quaternion facing = Quaternion::Euler(0, heading, 0);
    scooper->MoveRotation(facing);
    const Vector3 v = scooper->velocity();
    const Vector3 push = facing * Vector3{0, 0, 6} - Vector3{v.x, 0, v.z};
    scooper->AddForce(push * 0.2f, ForceMode::VelocityChange);
  }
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
  state.counters["cubes"] = Level_Creator::instance->requireCounter;
  state.counters["shape"] = static_cast<double>(ShapeBuilder::shapetype);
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
}  // namespace

BENCHMARK_MAIN();
