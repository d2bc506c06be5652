#pragma once
// The store window's two tabs (scoopers, themes): the one whose grid shows is filled, the
// other one quiet. It follows the grids wherever they are switched (a tab press, the window
// opening on the tab with news), checking once a frame.
#include "platform/core/Component.h"
#include "platform/math/Color.h"

class GameObject;

class StoreTabs : public Component {
 public:
  // How a tab button is painted: its face and raised edge, its label and the label's outline.
  struct Look {
    Color face;
    Color edge;
    Color label;
    Color outline;
    float outlineWidth = 0;
  };
  Look selected;
  Look quiet;
  GameObject* charactersTab = nullptr;  // a pill button: its face, and the "Label" under it
  GameObject* themesTab = nullptr;
  GameObject* themesGrid = nullptr;  // shown while the themes tab is the one in use

  void Start() override { Show(); }
  void Update() override { Show(); }
  bool ThemesSelected() const;

 private:
  int painted = -1;  // which tab was painted selected: 0 scoopers, 1 themes
  void Show();
  static void Paint(GameObject* tab, const Look& look);
};
