#pragma once
// Scene set-up of the game flow: the flow controller and the managers of later features it
// calls (each a stand-in until its feature lands). Called inside the scene's load, after the
// controls; the screens wire the controller to their widgets once they are built.
class DataNode;
class Scene;

class FlowScene {
 public:
  static void Build(Scene& scene);
  // Points the flow controller at its widgets of the screens (menu buttons, HUD, progress
  // bar, reload and skip buttons), named by path in `data`.
  static void Wire(Scene& scene, const DataNode& data);
  // The tutorial overlay's scene events (text, swipe hints) call the tutorial through these;
  // registered before the screens are read.
  static void RegisterActions();
  // Points the tutorial at its overlay, label, swipe hints and background fade.
  static void WireTutorial(Scene& scene, const DataNode& data);
};
