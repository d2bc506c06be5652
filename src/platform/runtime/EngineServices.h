#pragma once
// The services a run gets, chosen by its kind: windowed runs talk to the system (controller
// rumble, the browser, the sound card), headless runs and tests record instead and play
// silently. Also routes the pointer to the UI and F1 to the developer inspector each frame.
// Everything installed here lives in the engine's state and goes with the engine.
class Engine;

class EngineServices {
 public:
  static void Install(Engine& engine);
};
