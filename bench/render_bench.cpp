// Rendering cost of a board: 2,000 cubes in 12 colours. Building the draw list is pure CPU
// and runs anywhere; drawing and the cold start need a display (xvfb-run works).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "DrawListTiming.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/GameWindow.h"
#include "platform/render/Graphics.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/runtime/Engine.h"

namespace {
bool HasDisplay() {
  const char* d = std::getenv("DISPLAY");
  return d && *d;
}

// Camera, light, floor and 2,000 cubes. With `vertexColours` every cube carries its colour
// in its own mesh copy and all share one material (as hole cubes do); otherwise each
// colour is its own material.
void BuildBoard(Scene& scene, bool vertexColours) {
  GameObject& cam = scene.CreateObject("Main Camera");
  cam.tag = "MainCamera";
  cam.AddComponent<Camera>().fieldOfView = 55;
  cam.transform().SetPosition({0, 34, -26});
  cam.transform().LookAt({0, 0, 0});
  scene.CreateObject("Sun").AddComponent<Light>().transform().SetEulerAngles({60, 30, 0});
  const auto block = Mesh::CreateBlock();
  std::vector<std::shared_ptr<Material>> materials;
  std::vector<Color> colours;
  for (int i = 0; i < 12; ++i) {
    colours.push_back(Color(0.3f + 0.05f * i, 0.9f - 0.06f * i, 0.4f + (i % 3) * 0.2f));
    materials.push_back(std::make_shared<Material>());
    materials.back()->SetColor(colours.back());
  }
  const auto shared = std::make_shared<Material>();
  for (int i = 0; i < 2000; ++i) {
    GameObject& cube = scene.CreateObject("Cube");
    auto& filter = cube.AddComponent<MeshFilter>(block);
    if (vertexColours) filter.mesh().SetColors(std::vector<Color>(24, colours[i % 12]));
    cube.AddComponent<MeshRenderer>(vertexColours ? shared : materials[i % 12]);
    cube.transform().SetPosition({(i % 50) * 1.05f - 26, 0, (i / 50) * 1.05f - 21});
  }
}

void BM_BuildDrawList(benchmark::State& state) {
  Log::SetEcho(false);
  EngineOptions o;
  o.openSettings = false;
  Engine engine(o);
  BuildBoard(engine.scene(), state.range(0) != 0);
  engine.Step();
  TimeMainCameraDrawList(state);
  state.SetLabel(state.range(0) ? "vertex colours, one material" : "12 materials");
}
BENCHMARK(BM_BuildDrawList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One windowed frame. The measured time is the engine's frame: game update, draw list and
// submitting the shadow, colour and UI passes. Showing the frame (where a software GPU
// rasterises) is reported apart as present_ms. The second argument shrinks the window and
// the shadow map so that a software rasteriser's pixel work drops out and the cost of
// building and submitting the draw calls remains.
void BM_WindowedFrame(benchmark::State& state) {
  if (!HasDisplay()) {
    state.SkipWithError("needs a display (run under xvfb-run)");
    return;
  }
  Log::SetEcho(false);
  GameWindow::Options wo;
  const bool tiny = state.range(1) != 0;
  wo.width = tiny ? 72 : 540;
  wo.height = tiny ? 128 : 960;
  wo.vsync = false;
  auto window = GameWindow::Open(wo);
  if (!window) {
    state.SkipWithError("cannot open a window");
    return;
  }
  EngineOptions o;
  o.openSettings = false;
  o.headless = false;
  o.screenWidth = window->windowWidth();
  o.screenHeight = window->windowHeight();
  Engine engine(o);
  window->Attach(engine);
  if (tiny) QualitySettings::shadowResolution = ShadowResolution::Low;
  BuildBoard(engine.scene(), state.range(0) != 0);
  double presentSeconds = 0;
  for (auto _ : state) {
    window->PollEvents();
    const auto start = std::chrono::steady_clock::now();
    engine.Step();
    const auto submitted = std::chrono::steady_clock::now();
    window->Present();
    presentSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - submitted).count();
    state.SetIterationTime(std::chrono::duration<double>(submitted - start).count());
  }
  state.counters["present_ms"] =
      presentSeconds * 1000.0 / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
  state.counters["draw_calls"] = Graphics::drawCallsLastFrame();
  state.counters["gl_errors"] = static_cast<double>(Graphics::glErrorCount());
  window->Detach();
  state.SetLabel(std::string(state.range(0) ? "vertex colours, one material" : "12 materials") +
                 (tiny ? ", 72x128 window" : ", 540x960 window"));
}
BENCHMARK(BM_WindowedFrame)->ArgsProduct({{0, 1}, {0, 1}})->UseManualTime()->Unit(benchmark::kMillisecond);

// The windowed program from launch to its first presented frame: the QA driver answers
// its first command right after that frame.
void BM_ColdStart(benchmark::State& state) {
  if (!HasDisplay()) {
    state.SkipWithError("needs a display (run under xvfb-run)");
    return;
  }
  const auto dir = std::filesystem::temp_directory_path() / "brimfold-cold-start";
  std::filesystem::create_directories(dir);
  const auto input = dir / "in.jsonl";
  std::ofstream(input) << R"({"cmd":"get","names":["Time.frameCount"]})"
                          "\n"
                          R"({"cmd":"quit"})"
                          "\n";
  const std::string command = std::string(BRIMFOLD_BINARY) + " --automation --data-dir " + (dir / "data").string() +
                              " < " + input.string() + " 2>/dev/null";
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    FILE* p = popen(command.c_str(), "r");
    char line[256];
    if (!p || !fgets(line, sizeof line, p)) {
      state.SkipWithError("the program did not answer");
      if (p) pclose(p);
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    while (fgets(line, sizeof line, p)) {
    }
    pclose(p);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ColdStart)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
