#pragma once
// The developer tools of the scene: the test switches (startup.json), the frame-rate
// window, the hidden buttons and the developer panel (screens.json, "devtools").
class DataNode;
class Scene;
class Test_Manager;

class DevToolsObjects {
 public:
  // The switches of Test_Manager; a switch the data leaves out keeps its default.
  static void ReadSwitches(Test_Manager& test, const DataNode& data);
  static void RegisterActions();
  // Creates the panel's components and hands them and Test_Manager their widgets.
  static void WireScreens(Scene& scene, const DataNode& data);
};
