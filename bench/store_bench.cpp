// Cost of the store window with its 48 scooper cards.
//   BM_StoreGridBuild        building the character grid (cards, pictures, buttons) and laying
//                            the screen out (budget with the opening: 2 ms)
//   BM_StoreWindowOpen       the store button's work: badges, tabs, every card's state, layout
//   BM_StoreScrollDrawLists  one frame of the open window while the grid scrolls: the drag and
//                            the ImGui draw lists (CPU side; budget: 1 ms)
#include <benchmark/benchmark.h>
#include <imgui.h>

#include "GameScreens.h"
#include "UiDrawListTiming.h"
#include "platform/core/DataNode.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"
#include "scene/StoreObjects.h"
#include "scene/UiBuilder.h"
#include "scene/UiScene.h"
#include "store/Character_cls_New.h"

namespace {
EngineOptions BenchOptions() {
  EngineOptions o;
  o.openSettings = false;
  return o;
}

void OpenStore(Engine& engine) {
  UiEventSystem::ClickPath(engine.scene(), "Canvas/MainMenu/MenuButtons/Store");
  engine.AdvanceSeconds(0.5);  // the window fully open
}

void BM_StoreGridBuild(benchmark::State& state) {
  Engine engine(BenchOptions());
  BuildGameScreens(engine);
  OpenStore(engine);
  Scene& s = engine.scene();
  const DataNode store = DataNode::LoadFile(StoreObjects::DefaultPath());
  GameObject& panel = *s.Find("Canvas/Store/Panel");
  for (auto _ : state) {
    GameObject& view = UiBuilder::MakeRect(s, panel, "Bench", {0.5f, 1}, {0, -880}, {880, 1240});
    benchmark::DoNotOptimize(StoreObjects::MakeGrid(s, view, store, false));
    benchmark::DoNotOptimize(UiLayout::Collect());
    state.PauseTiming();
    s.DestroyImmediate(view);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StoreGridBuild)->Unit(benchmark::kMicrosecond);

void BM_StoreWindowOpen(benchmark::State& state) {
  Engine engine(BenchOptions());
  BuildGameScreens(engine);
  Character_cls_New& store = *Character_cls_New::instance;
  for (auto _ : state) {
    store.Character_Window_Click(false);
    benchmark::DoNotOptimize(UiLayout::Collect());
  }
}
BENCHMARK(BM_StoreWindowOpen)->Unit(benchmark::kMicrosecond);

void BM_StoreScrollDrawLists(benchmark::State& state) {
  Engine engine(BenchOptions());
  BuildGameScreens(engine);
  OpenStore(engine);
  ScrollView& grid = *engine.scene().Find("Canvas/Store/Panel/Characters")->GetComponent<ScrollView>();
  float step = 40;
  int frame = 0;
  TimeUiDrawLists(state, [&] {
    // Up the grid and back down again, a finger's drag a frame.
    if (++frame % 60 == 0) step = -step;
    grid.DragBy({0, step});
  });
}
BENCHMARK(BM_StoreScrollDrawLists)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
