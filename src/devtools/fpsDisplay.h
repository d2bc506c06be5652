#pragma once
// The frame-rate counter of the developer builds: counts the frames of every second of game
// time and shows the last full count in its label.
#include <cstdint>

#include "platform/core/ObjectHandle.h"
#include "platform/core/SceneSingleton.h"

class fpsDisplay : public SceneSingleton<fpsDisplay> {
 public:
  ObjectHandle fpsWindow;   // the window the counter sits in
  ComponentHandle fpsText;  // Label
  int32_t frameCount = 0;   // frames counted since the last publication
  int32_t lastFrameRate = 0;

  void Awake() override;
  void Start() override;
  void Update() override;
  // Flips the visibility of the counter's window.
  void temp_FPS();

 private:
  double lastTime = 0;
};
