// Cost of the UI per frame with a busy screen: a store grid of 120 entries (panel, picture,
// price label with the coin icon, button) in a scroll view over a HUD.
//   BM_UiHitTest      finding what a press reaches
//   BM_UiPressFrame   one engine frame with a press and release routed through the UI
//   BM_UiDrawLists    building the ImGui draw lists for the whole screen (CPU side)
//   BM_MenuAndSettingsDrawLists  the same for the game's main menu with its settings window
//                     open over it (budget: 0.5 ms)
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <string>

#include "GameScreens.h"
#include "UiDrawListTiming.h"
#include "platform/core/Input.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TouchArea.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiSystem.h"
#include "scene/UiBuilder.h"
#include "scene/UiScene.h"

namespace {
GameObject& Rect(Scene& s, GameObject& parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size) {
  return UiBuilder::MakeRect(s, parent, name, anchor, pos, size);
}

EngineOptions BenchOptions() {
  EngineOptions o;
  o.openSettings = false;
  return o;
}

void BuildStore(Scene& s) {
  GameObject& canvas = UiBuilder::MakeCanvas(s);
  UiBuilder::MakeFullScreen(s, canvas, "TouchArea").AddComponent<TouchArea>();
  GameObject& view = Rect(s, canvas, "Scroll", {0.5f, 0.5f}, {0, 0}, {1000, 1400});
  auto& sv = view.AddComponent<ScrollView>();
  GameObject& content = Rect(s, view, "Content", {0.5f, 1}, {0, 0}, {1000, 60 * 220.0f});
  content.GetComponent<RectTransform>()->pivot = {0.5f, 1};
  sv.SetContent(content.GetComponent<RectTransform>());
  for (int i = 0; i < 120; ++i) {
    GameObject& entry = Rect(s, content, "Entry" + std::to_string(i), {0.5f, 1},
                             {(i % 2 ? 240.0f : -240.0f), -110.0f - 220 * (i / 2)}, {440, 200});
    auto& panel = entry.AddComponent<Image>();
    panel.cornerRadius = 30;
    panel.shadow = true;
    Rect(s, entry, "Picture", {0.5f, 0.6f}, {}, {120, 120}).AddComponent<Image>().cornerRadius = 20;
    GameObject& price = Rect(s, entry, "Price", {0.5f, 0.15f}, {}, {300, 60});
    price.AddComponent<RichText>().text = "<sprite=0> " + std::to_string(250 * (i + 1));
    price.AddComponent<Button>();
  }
  GameObject& bar = Rect(s, canvas, "CoinBar", {0.5f, 1}, {0, -80}, {420, 110});
  bar.AddComponent<Image>().cornerRadius = 55;
  Rect(s, bar, "Coins", {0.5f, 0.5f}, {}, {400, 100}).AddComponent<RichText>().text = "<sprite=0> 1,250";
}

void BM_UiHitTest(benchmark::State& state) {
  Engine engine(BenchOptions());
  BuildStore(engine.scene());
  for (auto _ : state) benchmark::DoNotOptimize(UiEventSystem::HitTest({540, 960}));
}
BENCHMARK(BM_UiHitTest);

void BM_UiPressFrame(benchmark::State& state) {
  Engine engine(BenchOptions());
  BuildStore(engine.scene());
  bool down = false;
  for (auto _ : state) {
    Input::QueuePointer(down ? Input::Phase::Up : Input::Phase::Down, 540, 960);
    down = !down;
    engine.Step();
  }
}
BENCHMARK(BM_UiPressFrame);

void BM_UiDrawLists(benchmark::State& state) {
  Engine engine(BenchOptions());
  BuildStore(engine.scene());
  TimeUiDrawLists(state, [] {});
}
BENCHMARK(BM_UiDrawLists);

void BM_MenuAndSettingsDrawLists(benchmark::State& state) {
  Engine engine(BenchOptions());
  BuildGameScreens(engine);
  UiEventSystem::ClickPath(engine.scene(), "Canvas/MainMenu/MenuButtons/Settings");
  engine.AdvanceSeconds(0.5);  // the window fully open
  TimeUiDrawLists(state, [] {});
}
BENCHMARK(BM_MenuAndSettingsDrawLists)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
