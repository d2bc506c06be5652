#pragma once
// The back key (Escape on desktops) acts like the visible screen's own back or close button:
// of every marked button, the one that is shown is pressed, but only when exactly one is
// shown; with none or several the key does nothing. While the ad network has an ad on screen
// the key belongs to the ad.
#include <vector>

#include "platform/core/ObjectHandle.h"
#include "platform/core/SceneSingleton.h"

class Android_Back_Button;

class Android_Back_Button_Manager : public SceneSingleton<Android_Back_Button_Manager> {
 public:
  std::vector<ComponentHandle> backButtons;  // every marked button of the scene
  std::vector<ComponentHandle> activeList;   // the shown ones, rebuilt on each key press

  void Awake() override;
  void Update() override;
  void Get_Active_Back_Button();
};
