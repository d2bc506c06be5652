// Cost of the reward's coin flight per frame: the game's screens with all 50 pooled coins in
// flight and the wallet's label counting up, against the same screens at rest.
//   BM_CoinsIdleFrame        one engine frame of the screens, nothing moving
//   BM_CoinsInFlightFrame    the same frame with 50 coins flying and a count-up running
//   BM_CoinsIdleDrawLists / BM_CoinsInFlightDrawLists   the UI's draw lists of those frames
// The flight's share of a frame is the difference of each pair (budget: 0.2 ms together).
#include <benchmark/benchmark.h>
#include <imgui.h>

#include "GameScreens.h"
#include "UiDrawListTiming.h"
#include "economy/Coin_Earn_Manager.h"
#include "economy/Inventory_Manager.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/UiSystem.h"
#include "presentation/Coin_Beizer.h"
#include "scene/UiScene.h"

namespace {
EngineOptions BenchOptions() {
  EngineOptions o;
  o.openSettings = false;
  o.storeKeys = std::array<std::string, 5>{"Bench123", "Bench456", "BenchAbC", "BenchXyZ", "Bench000"};
  return o;
}

// Fills the pool with coins that stay in flight, and keeps the wallet counting up.
class Flight {
 public:
  explicit Flight(Engine& engine) : engine(engine) {
    Coin_Beizer& b = *Coin_Earn_Manager::instance->coinBeizer;
    b.Min_Dest_Duration = b.Max_Dest_Duration = 1e6f;
    b.particleAmount = 50;
    b.Respwan();
    for (int i = 0; i < 110; ++i) engine.Step();
  }
  void Keep() {
    if (!Inventory_Manager::instance->isCounting()) Inventory_Manager::instance->CoinUpdate(1000);
  }
  int flying() const { return Coin_Earn_Manager::instance->coinBeizer->busyCount(); }

 private:
  Engine& engine;
};

void BM_CoinsIdleFrame(benchmark::State& state) {
  Engine engine(BenchOptions());
  BuildGameScreens(engine);
  for (auto _ : state) engine.Step();
}
BENCHMARK(BM_CoinsIdleFrame)->Unit(benchmark::kMicrosecond);

void BM_CoinsInFlightFrame(benchmark::State& state) {
  Engine engine(BenchOptions());
  BuildGameScreens(engine);
  Flight flight(engine);
  for (auto _ : state) {
    flight.Keep();
    engine.Step();
  }
  state.counters["coins"] = flight.flying();
}
BENCHMARK(BM_CoinsInFlightFrame)->Unit(benchmark::kMicrosecond);

void MeasureDrawLists(benchmark::State& state, Engine& engine, Flight* flight) {
  TimeUiDrawLists(state, [&] {
    if (flight) flight->Keep();
    engine.Step();
  });
}

void BM_CoinsIdleDrawLists(benchmark::State& state) {
  Engine engine(BenchOptions());
  BuildGameScreens(engine);
  MeasureDrawLists(state, engine, nullptr);
}
BENCHMARK(BM_CoinsIdleDrawLists)->Unit(benchmark::kMicrosecond);

void BM_CoinsInFlightDrawLists(benchmark::State& state) {
  Engine engine(BenchOptions());
  BuildGameScreens(engine);
  Flight flight(engine);
  MeasureDrawLists(state, engine, &flight);
  state.counters["coins"] = flight.flying();
}
BENCHMARK(BM_CoinsInFlightDrawLists)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
