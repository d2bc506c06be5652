#pragma once
// The level select window's grids: for every world listed under "Level_UI_Manager" in the
// screens file, a scroll view filled with numbered level buttons, handed to the manager.
//
//   "Level_UI_Manager": {"levelSelection_Kel": "Canvas/LevelSelect",
//     "levelscroll": [{"worldtype": "NORMAL", "scrollRect": "Canvas/LevelSelect/Panel/Normal",
//                      "levels": 40, "horizontal_elementCount": 4, "contentHeight": 200,
//                      "role": "main"}]}
class DataNode;
class Scene;

class LevelSelectObjects {
 public:
  // The actions the menu's level button and the window's close button bind.
  static void RegisterActions();
  // `data` is the "Level_UI_Manager" member. Call after the screens exist.
  static void WireScreens(Scene& scene, const DataNode& data);
};
