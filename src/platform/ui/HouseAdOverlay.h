#pragma once
// The house-ad network's face on the desktop: the full-screen rewarded video (a board filling
// cell by cell over the video's length, a countdown, the close button once it has run to its
// end), the interstitial (closable after its wait), the banner strip with the room the HUD
// leaves for it, and the mediation debugger's list. It reads HouseAdNetwork every frame and
// switches its parts on and off; the scene builds the parts and binds the buttons.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ObjectHandle.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

class HouseAdOverlay : public Component {
 public:
  struct Part {
    ObjectHandle root;
    ComponentHandle countdown;  // Label
    ComponentHandle progress;   // Image, filled with the time on screen
    ObjectHandle closeButton;
  };
  // One cell of the filling board: it turns from `empty` to `filled` at `fillAt` (0..1 of the video).
  struct Cell {
    ComponentHandle image;
    Color empty, filled;
    float fillAt = 0;
  };
  // A widget moved away from the banner's edge while a banner shows there.
  struct Room {
    ComponentHandle rect;  // RectTransform
    bool bottom = true;    // moved up for a bottom banner, else down for a top one
    Vector2 rest;
  };

  Part video, interstitial;
  std::vector<Cell> cells;
  ObjectHandle banner;
  float bannerHeight = 160;  // canvas units
  std::vector<Room> bannerRoom;
  ObjectHandle debugger;
  ComponentHandle debuggerText;  // Label

  void Start() override;
  void LateUpdate() override;

 private:
  void ShowBanner();
  float lastShift = 0;
  bool lastTop = false;
};
