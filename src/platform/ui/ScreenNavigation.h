#pragma once
// Sets up the screen navigation from scene data: which objects are screens, how each comes
// in and goes out, and what every trigger button does. The objects must exist already.
//
//   "screens": [
//     {"name": "MainMenu", "path": "Canvas/MainMenu", "shown": true,
//      "show": {"duration": 0.25, "fade": 0}, "hide": {"duration": 0.2, "fade": 0}},
//     {"name": "Settings", "path": "Canvas/Settings", "content": "Canvas/Settings/Panel",
//      "show": {"duration": 0.3, "scale": 0, "overshoot": 0.05, "fade": 0},
//      "hide": {"duration": 0.18, "ease": "InQuad", "scale": 0.7, "fade": 0}}],
//   "triggers": [
//     {"path": "Canvas/Navigation/StartGame", "steps": [{"hide": "MainMenu"}, {"show": "Gameplay"}]}]
//
// Call inside the scene's load, so that screens see their content before they wake. A screen
// that is not "shown" starts switched off. A bad entry (a missing object, an
// unknown screen in a step, a misspelt ease) is a DataError naming the file and the field.
class DataNode;
class Scene;

class ScreenNavigation {
 public:
  // `data` holds the "screens" and "triggers" lists (either may be absent).
  static void Configure(Scene& scene, const DataNode& data);
};
