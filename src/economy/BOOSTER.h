#pragma once
// One scooper size booster: the time one rewarded video buys, the time left, and the labels,
// glows and objects that show it on the menu and the HUD.
#include <vector>

class GameObject;
class Label;

struct BOOSTER {
  bool isTicking = false;        // the booster is running
  float DURATION = 300;          // seconds one video buys
  float remainingDuration = 0;   // seconds left; read from storage when the manager is created
  Label* timer_LBL = nullptr;    // the length in minutes, or the countdown while running
  Label* timer_LBL_2 = nullptr;  // the same on the second badge
  GameObject* shineSystem = nullptr;
  GameObject* shineSystem_2 = nullptr;
  Label* popupMessage = nullptr;  // the offer popup's text
  // [1] the button that opens the offer popup; [2] and [4] shown while running; [3] a button
  // clicked when the booster is granted (closes the offer); [0] has no role here.
  std::vector<GameObject*> otherObjects;
};
