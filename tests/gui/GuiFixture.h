#pragma once
// A real window (under Xvfb in CI) with the engine attached, and a small board scene:
// a floor, a light, a camera and coloured cubes. Tests skip when there is no display.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/GameWindow.h"
#include "platform/render/Material.h"
#include "platform/runtime/Engine.h"
#include "support/TempDir.h"

// Every channel of `a` within `tolerance` of `b`.
bool Near(Color a, Color b, float tolerance = 0.08f);
// The channel that clearly leads in a pixel: 0 red, 1 green, 2 blue, -1 none.
int Dominant(Color c);

class GuiFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts (or restarts, keeping the data folder) the engine in the window.
  void StartEngine();
  // Floor, light and camera looking down at the origin.
  void BuildStage();
  GameObject& AddCube(Vector3 position, Color color, std::shared_ptr<Material> material = nullptr);
  // Runs frames and shows them, as the windowed loop does.
  void Frames(int n);
  // The next presented frame.
  PixelBuffer Capture();
  // Pixel of the frame where a world point projects (through the main camera).
  Color PixelAt(const PixelBuffer& frame, Vector3 world) const;

  int windowSize[2] = {360, 640};  // set before SetUp for another size
  TempDir dataDir;
  std::unique_ptr<GameWindow> window;
  std::unique_ptr<Engine> engine;
  Camera* camera = nullptr;
  std::shared_ptr<Material> cubeMaterial;
};
