#pragma once
// The game's screens: the main menu, the play screen's HUD, the settings window, the touch
// area behind them and the full-screen fade above them, read from assets/scene/screens.json,
// the screen manager and the flow controller wired to the widgets the rest of the game
// updates, and the settings switches bound to the sound and haptics managers and the
// scooper's steering sensitivity. Call inside the scene's load, after the
// board (its camera is the manager's main camera), the controls, the flow and the sound objects.
#include <string>

class Scene;

class UiScene {
 public:
  static std::string DefaultPath();
  // Throws DataError naming the file and field when the screens' data is bad.
  static void Build(Scene& scene, const std::string& path = DefaultPath());
};
