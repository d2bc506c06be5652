// Physics step costs with 540 loose cubes: a sleeping pile, a resting pile the scooper
// drives through (the case of play), and a collapsing pile stepped through our layer and
// through the same scene written directly against Bullet, with the ratio of the two.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iterator>
#include <memory>
#include <vector>

#include "WaypointDriver.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Engine.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kCubes = 540;
constexpr int kCollapseSteps = 120;

// Pile layout shared by both versions: 9 × 10 columns, 6 layers, every layer shifted
// and lifted a little so the pile topples as it lands. How it comes to rest, and so when
// it falls asleep, hangs on the smallest difference; variants move the layers a little
// so that a run of collapses averages over several outcomes.
int g_pileVariant = 0;
Vector3 PilePosition(int i) {
  const int layer = i / 90, inLayer = i % 90;
  const float shift = (layer % 2) * 0.35f + static_cast<float>((g_pileVariant * (layer + 1)) % 5) * 0.02f;
  return {static_cast<float>(inLayer % 9) * 1.02f + shift, 0.6f + layer * 1.1f,
          static_cast<float>(inLayer / 9) * 1.02f - 9 + shift};
}

// The frame pile the level builder stands 540 cubes in: four walls of flush-stacked cube
// columns 1.2 apart, 26 cubes a floor, odd floors shifted a quarter cube, around (0, 0, -9).
Vector3 FramePosition(int i) {
  const int floor = i / 26, k = i % 26;
  const float shift = floor % 2 ? 0.25f : -0.25f;
  const float y = static_cast<float>(floor) + 0.5f;
  if (k < 6) return {k % 2 ? 6.0f : -6.0f, y, 1.2f * static_cast<float>(k / 2) - 2.5f + shift - 9};
  const int e = k - 6;
  return {1.2f * static_cast<float>(e / 2) - 5.4f + shift, y, (e % 2 ? 2.0f : -2.0f) - 9};
}

EngineOptions Options() {
  EngineOptions o;
  o.openSettings = false;
  return o;
}

struct LayerScene {
  // iterations 0: the layer's own setting.
  explicit LayerScene(bool sleeping, bool board, int iterations = 0, Vector3 (*layout)(int) = PilePosition)
      : engine(Options()) {
    Time::fixedDeltaTime = kStep;
    if (iterations > 0) engine.physics().SetSolverIterations(iterations);
    Scene& scene = engine.scene();
    GameObject& floor = scene.CreateObject("Base");
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().SetSize({80, 1, 80});
    if (board) {
      // A 30 × 30 picture board beside the pile: solid cells and trigger holes.
      GameObject& parent = scene.CreateObject("Board");
      parent.transform().SetPosition({0, 0, 20});
      for (int r = 0; r < 30; ++r)
        for (int c = 0; c < 30; ++c) {
          GameObject& cell = scene.CreateObject("cell", &parent.transform());
          cell.transform().SetLocalPosition({c - 14.5f, 0.5f, r - 14.5f});
          const bool hole = (r + c) % 5 < 3;
          if (hole) {
            cell.tag = "EmptyCube";
            cell.AddComponent<Rigidbody>().SetIsKinematic(true);
          }
          cell.AddComponent<BoxCollider>().SetIsTrigger(hole);
        }
    }
    GameObject& pileParent = scene.CreateObject("GeneratedCubeParent");
    for (int i = 0; i < kCubes; ++i) {
      GameObject& cube = scene.CreateObject("cube", &pileParent.transform());
      cube.transform().SetLocalPosition(layout(i));
      Rigidbody& rb = cube.AddComponent<Rigidbody>();
      cube.AddComponent<BoxCollider>();
      if (sleeping) rb.Sleep();
    }
  }
  void Step() { engine.physics().Step(kStep); }
  Engine engine;
};

// The same scene with Bullet alone, configured as our layer configures it (solver passes,
// sleep delay, margins, damping, friction); a step also copies every awake body's pose
// out, as any user of the results must.
struct BulletScene {
  BulletScene() {
    world.setGravity(btVector3(0, -9.81f, 0));
    world.setForceUpdateAllAabbs(false);
    world.getSolverInfo().m_numIterations = 8;
    gDeactivationTime = 0.5f;
    floorShape.setMargin(0.04f);
    Add(floorShape, 0, btVector3(0, -0.5f, 0));
    cubeShape.setMargin(0.04f);
    for (int i = 0; i < kCubes; ++i) {
      const Vector3 p = PilePosition(i);
      cubes.push_back(Add(cubeShape, 1, btVector3(p.x, p.y, p.z)));
    }
    poses.resize(cubes.size());
  }
  ~BulletScene() {
    for (auto& b : bodies) world.removeRigidBody(b.get());
  }
  btRigidBody* Add(btBoxShape& shape, btScalar mass, const btVector3& at) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape.calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
    info.m_startWorldTransform.setOrigin(at);
    info.m_friction = 0.6f;
    info.m_angularDamping = static_cast<btScalar>(1.0 - std::exp(-0.05));
    bodies.push_back(std::make_unique<btRigidBody>(info));
    world.addRigidBody(bodies.back().get());
    return bodies.back().get();
  }
  void Step() {
    world.stepSimulation(kStep, 0, kStep);
    for (size_t i = 0; i < cubes.size(); ++i)
      if (cubes[i]->isActive()) poses[i] = cubes[i]->getWorldTransform();
  }

  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  btBoxShape floorShape{btVector3(40, 0.5f, 40)};
  btBoxShape cubeShape{btVector3(0.5f, 0.5f, 0.5f)};
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<btRigidBody*> cubes;
  std::vector<btTransform> poses;
};

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// A pile of 540 awake cubes collapsing onto the base, the first two seconds of it, through
// our layer (the timed figure) and through Bullet directly. The steps taken while every
// cube was awake are also reported on their own.
void BM_CollapsingPile540_LayerVsBullet(benchmark::State& state) {
  double layerTotal = 0, bulletTotal = 0, allAwakeTotal = 0;
  int64_t steps = 0, allAwakeSteps = 0;
  for (auto _ : state) {
    g_pileVariant = static_cast<int>(steps / kCollapseSteps);
    double layer = 0, bullet = 0;
    {
      LayerScene ours(false, false);
      for (int i = 0; i < kCollapseSteps; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        ours.Step();
        const double t = Seconds(std::chrono::steady_clock::now() - t0);
        layer += t;
        if (ours.engine.physics().awakeBodyCount() == static_cast<size_t>(kCubes)) {
          allAwakeTotal += t;
          ++allAwakeSteps;
        }
      }
    }
    {
      BulletScene plain;
      const auto t0 = std::chrono::steady_clock::now();
      for (int i = 0; i < kCollapseSteps; ++i) plain.Step();
      bullet = Seconds(std::chrono::steady_clock::now() - t0);
    }
    state.SetIterationTime(layer / kCollapseSteps);
    layerTotal += layer;
    bulletTotal += bullet;
    steps += kCollapseSteps;
  }
  state.counters["layer_ms_per_step"] = layerTotal / static_cast<double>(steps) * 1e3;
  state.counters["bullet_ms_per_step"] = bulletTotal / static_cast<double>(steps) * 1e3;
  state.counters["ratio"] = bulletTotal > 0 ? layerTotal / bulletTotal : 0;
  state.counters["all_awake_ms_per_step"] =
      allAwakeSteps ? allAwakeTotal / static_cast<double>(allAwakeSteps) * 1e3 : 0;
  state.counters["all_awake_steps"] = static_cast<double>(allAwakeSteps) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CollapsingPile540_LayerVsBullet)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(12);

// The same collapse through our layer with other solver pass counts (8 is the layer's
// own), as a quality profile might choose.
void BM_CollapsingPile540_SolverPasses(benchmark::State& state) {
  const int passes = static_cast<int>(state.range(0));
  int variant = 0;
  for (auto _ : state) {
    g_pileVariant = variant++;
    LayerScene ours(false, false, passes);
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kCollapseSteps; ++i) ours.Step();
    state.SetIterationTime(Seconds(std::chrono::steady_clock::now() - t0) / kCollapseSteps);
  }
}
BENCHMARK(BM_CollapsingPile540_SolverPasses)
    ->Arg(10)
    ->Arg(8)
    ->Arg(6)
    ->Arg(4)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);

// The resting pile as a level starts: 540 sleeping cubes beside a 30 × 30 board whose
// holes are kinematic triggers, after the board has settled. With argument 1 a scooper-
// sized body drives in circles on the base, away from the pile, so the world is never idle.
void BM_SleepingPile540(benchmark::State& state) {
  g_pileVariant = 0;
  LayerScene ours(true, true);
  Rigidbody* scooper = nullptr;
  if (state.range(0) == 1) {
    GameObject& o = ours.engine.scene().CreateObject("Scooper");
    o.transform().SetPosition({-20, 0.5f, -20});
    scooper = &o.AddComponent<Rigidbody>();
    scooper->SetMass(5);
    scooper->SetConstraints(RigidbodyConstraints::FreezeRotation);
    o.AddComponent<BoxCollider>().SetSize({3, 1, 0.5f});
  }
  int64_t step = 0;
  auto drive = [&] {
    if (!scooper) return;
    const float a = static_cast<float>(step++) * 0.02f;
    scooper->SetVelocity({std::cos(a) * 3, scooper->velocity().y, std::sin(a) * 3});
  };
  for (int i = 0; i < 180; ++i) {
    drive();
    ours.Step();
  }
  for (auto _ : state) {
    drive();
    ours.Step();
  }
  state.counters["awake_bodies"] = static_cast<double>(ours.engine.physics().awakeBodyCount());
}
BENCHMARK(BM_SleepingPile540)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Play: the frame pile spawned asleep, as a level starts it, and a scooper-sized body that
// turns toward waypoints through the pile and is pushed along its facing, the way the
// player's drag drives it. Walls it hits wake, topple and get shoved about; the rest of
// the pile sleeps on. Fifteen seconds of it, one step per iteration.
void BM_PushedPile540(benchmark::State& state) {
  LayerScene ours(true, false, 0, FramePosition);
  GameObject& o = ours.engine.scene().CreateObject("Scooper");
  o.transform().SetPosition({0, 0.5f, 6});
  Rigidbody& scooper = o.AddComponent<Rigidbody>();
  scooper.SetMass(5);
  scooper.SetDrag(1);
  scooper.SetConstraints(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
  o.AddComponent<BoxCollider>().SetSize({3, 1, 0.5f});
  WaypointDriver driver({{0, 0, -9}, {-9, 0, -9}, {0, 0, -16}, {9, 0, -9}, {0, 0, -9}, {0, 0, 4}, {-3, 0, -12}});
  double awakeSum = 0, awakeMax = 0;
  for (auto _ : state) {
    driver.Drive(scooper, kStep);
    ours.Step();
    const double awake = static_cast<double>(ours.engine.physics().awakeBodyCount());
    awakeSum += awake;
    awakeMax = std::max(awakeMax, awake);
  }
  state.counters["awake_bodies_mean"] = awakeSum / static_cast<double>(state.iterations());
  state.counters["awake_bodies_max"] = awakeMax;
}
BENCHMARK(BM_PushedPile540)->Unit(benchmark::kMicrosecond)->Iterations(900);

}  // namespace

BENCHMARK_MAIN();
