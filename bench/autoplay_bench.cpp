// The shipped game played headless by the autoplay bot, which steers through the joystick as
// a finger would. One iteration is one whole frame: input, the fixed steps, the game's
// updates, sequences and tweens (no rendering). The first benchmark reports the frames in
// which the pile is being pushed, and the game's own CPU time of the last 600 frames with
// the bot's planning left out (what the frame costs with a player's finger); the second inflates the cost of every
// physics step and feeds each frame the wall-clock time the one before it took, as a slow device would, to show that
// the catch-up stays bounded and the game slows down instead of freezing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "ShippedGame.h"
#include "bot/AutoPlayer.h"
#include "control/GameData.h"
#include "level/Level_Creator.h"
#include "platform/core/BuildConfig.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Engine.h"
#include "scene/GameScene.h"
#include "scene/StartLevel.h"

namespace fs = std::filesystem;

namespace {
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct BotGame {
  fs::path dir = fs::temp_directory_path() / ("brimfold-autoplay-bench-" + std::to_string(::getpid()));
  std::unique_ptr<Engine> engine;
  AutoPlayer bot{1};
  double lastPlanMs = 0;  // what the bot's Tick took in the last frame

  explicit BotGame(int level) {
    engine = StartShippedGame((dir / "data").string());
    StartLevel::Apply("NORMAL", level);
    engine->AddHook(FramePhase::Player, [this] {
      const auto t0 = Clock::now();
      bot.Tick();
      lastPlanMs = Ms(Clock::now() - t0);
    });
    // Until the first touch has started play and the scooper is in the pile.
    while (!GameData::isStarted) engine->Step();
    engine->AdvanceSeconds(1);
  }
  ~BotGame() {
    engine.reset();
    GameData::isStarted = false;
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

void Percentiles(benchmark::State& state, std::vector<double> v, const char* prefix) {
  if (v.empty()) return;
  std::sort(v.begin(), v.end());
  state.counters[std::string(prefix) + "p50_ms"] = v[v.size() / 2];
  state.counters[std::string(prefix) + "p99_ms"] = v[v.size() * 99 / 100];
  state.counters[std::string(prefix) + "max_ms"] = v.back();
}

// Level 37: 312 cubes. Frames in which some body is awake are the frames of pushing.
void BM_BotFrame(benchmark::State& state) {
  BotGame game(static_cast<int>(state.range(0)));
  std::vector<double> pushing;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    game.engine->Step();
    const double ms = Ms(Clock::now() - t0);
    state.SetIterationTime(ms / 1e3);
    if (game.engine->physics().awakeBodyCount() > 1) pushing.push_back(ms);
  }
  state.counters["cubes"] = Level_Creator::instance->board.requireCounter;
  state.counters["pushing_frames"] = static_cast<double>(pushing.size());
  Percentiles(state, pushing, "");
  // The game's own part of the last 600 frames, main-thread CPU, the bot's planning apart.
  const FrameCpuTimes::Summary cpu = game.engine->frameCpuTimes().Summarise();
  state.counters["game_cpu_p50_ms"] = cpu.game.p50;
  state.counters["game_cpu_p99_ms"] = cpu.game.p99;
  state.counters["bot_cpu_p99_ms"] = cpu.player.p99;
}
BENCHMARK(BM_BotFrame)->Arg(37)->Arg(33)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(1800);

// The bot's own planning per frame on the largest pile (level 33, 448 cubes), from the
// opening push through 60 s of pushing cubes to their holes: one iteration is one frame, timed
// over the bot's Tick alone (what it reads of the board, the choice of cube and the touch).
void BM_BotPlanning(benchmark::State& state) {
  BotGame game(static_cast<int>(state.range(0)));
  std::vector<double> plans;
  for (auto _ : state) {
    game.engine->Step();
    state.SetIterationTime(game.lastPlanMs / 1e3);
    plans.push_back(game.lastPlanMs);
  }
  state.counters["cubes"] = Level_Creator::instance->board.requireCounter;
  Percentiles(state, plans, "plan_");
}
BENCHMARK(BM_BotPlanning)->Arg(33)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3600);

// The largest pile with every physics step made `range(0)` ms dearer. Each frame is given
// the time the previous one took: the engine caps that delta, so a frame runs a bounded
// number of steps, and game time falls behind wall time rather than the frames growing.
void BM_InflatedStepFrames(benchmark::State& state) {
  BotGame game(33);
  const auto extra = std::chrono::microseconds(state.range(0) * 1000);
  game.engine->AddHook(FramePhase::PhysicsStep, [extra] {
    const auto until = Clock::now() + extra;
    while (Clock::now() < until) {
    }
  });
  std::vector<double> frames;
  int64_t maxSteps = 0;
  double last = 1.0 / 60, wall = 0;
  const double game0 = Time::time.value();
  for (auto _ : state) {
    const auto t0 = Clock::now();
    game.engine->Frame(last);
    const double ms = Ms(Clock::now() - t0);
    state.SetIterationTime(ms / 1e3);
    frames.push_back(ms);
    maxSteps = std::max(maxSteps, game.engine->fixedStepsLastFrame());
    last = ms / 1e3;
    wall += last;
  }
  state.counters["extra_ms_per_step"] = static_cast<double>(state.range(0));
  state.counters["steps_per_frame_max"] = static_cast<double>(maxSteps);
  state.counters["game_per_wall"] = wall > 0 ? (Time::time.value() - game0) / wall : 0;
  Percentiles(state, frames, "frame_");
}
BENCHMARK(BM_InflatedStepFrames)
    ->Arg(2)
    ->Arg(10)
    ->Arg(30)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);
}  // namespace
BENCHMARK_MAIN();
