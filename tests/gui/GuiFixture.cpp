/*
 * Opens a window, runs the engine inside it and gives tests a small lit scene whose drawn pixels
 * they can read back. SetUp opens the window and StartEngine attaches an engine to it. BuildStage
 * then sets the camera and the cube material, which PixelAt and AddCube rely on. Capture goes
 * through Frames, so reading a picture also moves the game on by one frame. The window must let go
 * of an engine before that engine is destroyed, both on a restart and in TearDown.
 */
#include "gui/GuiFixture.h"

#include <cmath>
#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/render/Graphics.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

void GuiFixture::SetUp() {
  const char* display = std::getenv("DISPLAY");
  // GTEST_SKIP returns from this function only. A derived SetUp that calls this one carries on
  // afterwards, so it has to check IsSkipped() before it touches window or engine, which are still
  // null.
  if (!display || !*display) GTEST_SKIP() << "no display (run under xvfb-run)";
  Log::SetEcho(false);
  Log::Clear();
  GameWindow::Options options;
  options.width = windowSize[0];
  options.height = windowSize[1];
  options.vsync = false;
  std::string why;
  window = GameWindow::Open(options, &why);
  // Like the skip, a failed ASSERT leaves just this function, hence the HasFatalFailure() check in
  // derived fixtures.
  ASSERT_TRUE(window) << why;
  StartEngine();
}

void GuiFixture::StartEngine() {
  // On a restart the old scene goes with its engine, so BuildStage has to run again before camera
  // is used.
  if (engine) {
    window->Detach();
    engine.reset();
  }
  EngineOptions eo;
  eo.headless = false;
  eo.screenWidth = window->windowWidth();
  eo.screenHeight = window->windowHeight();
  // The same folder for each engine of a test, so settings saved before a restart are there after
  // it.
  eo.dataDir = dataDir.str();
  // The screens hold the coin wallet, which keeps its balance in the encrypted settings.
  eo.storeKeys = std::array<std::string, 5>{"Gui12345", "Gui67890", "GuiAbCd0", "GuiZyXw9", "GuiKeys0"};
  engine = std::make_unique<Engine>(eo);
  window->Attach(*engine);
}

void GuiFixture::TearDown() {
  // TearDown runs after a skipped or failed SetUp too, when there may be no window.
  if (window) window->Detach();
  engine.reset();
  window.reset();
  Log::SetEcho(true);
}

void GuiFixture::BuildStage() {
  Scene& s = engine->scene();
  GameObject& cam = s.CreateObject("Main Camera");
  cam.tag = "MainCamera";
  camera = &cam.AddComponent<Camera>();
  camera->fieldOfView = 50;
  cam.transform().SetPosition({0, 12, -9});
  cam.transform().LookAt({0, 0, 0});

  GameObject& sun = s.CreateObject("Sun");
  sun.AddComponent<Light>();
  sun.transform().SetEulerAngles({60, 30, 0});

  GameObject& floor = s.CreateObject("Floor");
  floor.AddComponent<MeshFilter>(Mesh::CreateQuad());
  auto floorMat = std::make_shared<Material>();
  floorMat->SetColor(Color(0.82f, 0.86f, 0.92f));
  floor.AddComponent<MeshRenderer>(floorMat).castShadows = false;
  // The quad stands upright as made; a quarter turn about x lays it flat. At y -0.5 it touches the
  // underside of a cube one unit high centred at y 0.
  floor.transform().SetEulerAngles({90, 0, 0});
  floor.transform().SetLocalScale({30, 30, 1});
  floor.transform().SetPosition({0, -0.5f, 0});

  cubeMaterial = std::make_shared<Material>();
}

GameObject& GuiFixture::AddCube(Vector3 position, Color color, std::shared_ptr<Material> material) {
  static const std::shared_ptr<Mesh> block = Mesh::CreateBlock();
  GameObject& cube = engine->scene().CreateObject("Cube");
  auto& filter = cube.AddComponent<MeshFilter>(block);
  // The colour is written to the mesh's vertices, not to the material, which lets cubes of
  // different colours share cubeMaterial.
  filter.mesh().SetColors(std::vector<Color>(24, color));
  // Without a material of its own the cube takes cubeMaterial, which is null until BuildStage has
  // run.
  cube.AddComponent<MeshRenderer>(material ? material : cubeMaterial);
  cube.transform().SetPosition(position);
  return cube;
}

void GuiFixture::Frames(int n) {
  for (int i = 0; i < n; ++i) {
    // Events come first, so that input injected before the call is seen by this step and its
    // effect is in the picture presented at the end.
    window->PollEvents();
    engine->Step();
    window->Present();
  }
}

PixelBuffer GuiFixture::Capture() {
  PixelBuffer out;
  // The callback writes to a local by reference, so the frame has to be presented before this
  // function returns; Frames(1) sees to that.
  window->CaptureNextFrame([&out](const PixelBuffer& frame) { out = frame; });
  Frames(1);
  return out;
}

Color GuiFixture::PixelAt(const PixelBuffer& frame, Vector3 world) const {
  const Vector3 s = camera->WorldToScreenPoint(world);
  // Screen y counts up from the bottom while rows count down from the top. In a frame 640 high, y
  // 0 is row 639 and y 600 is row 39.
  return frame.At(static_cast<int>(s.x), frame.height - 1 - static_cast<int>(s.y));
}

// The tolerance is inclusive, and alpha is not compared.
bool Near(Color a, Color b, float tolerance) {
  return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

int Dominant(Color c) {
  // A lead of more than 0.15 over both other channels is needed: (0.9, 0.2, 0.25) gives 0, but
  // (0.5, 0.4, 0.1) gives -1 because red leads green by just 0.1.
  if (c.r > c.g + 0.15f && c.r > c.b + 0.15f) return 0;
  if (c.g > c.r + 0.15f && c.g > c.b + 0.15f) return 1;
  if (c.b > c.r + 0.15f && c.b > c.g + 0.15f) return 2;
  return -1;
}
