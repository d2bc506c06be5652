#pragma once
// The cross-promotion unit: initialised when created; when started it shows the full-screen
// promotion once if the tuning record's CROSSPROMO_V2_ENABLED is on (read at that moment
// only), and it sizes the medium-rectangle promotion for the screen's aspect ratio. Each
// value follows a straight line through its upper bound at a ratio of 2.16 (tall phones) and
// its lower bound at 1.3234 (tablets), continued beyond.
#include <cstdint>

#include "platform/animation/Sequence.h"
#include "platform/core/SceneSingleton.h"

class Custom_Marlet_CrossPromo : public SceneSingleton<Custom_Marlet_CrossPromo> {
 public:
  static constexpr float kTallRatio = 2.16f;
  static constexpr float kRatioSpan = -0.8366f;  // short ratio minus tall ratio
  static constexpr float kCardRotation = -10;

  bool isCrossPromoReady = false;  // a level was won in this run; not read
  int32_t counter = 0;             // delayed-show requests
  float sizeUppear = 30, sizeLower = 20;
  float x_upperSize = 30, x_lowerSize = 20;
  float y_upperSize = 25, y_lowerSize = 29;
  float screenWidth = 0, screenHeight = 0;  // the long and the short side, in pixels
  float final_Width_ad = 35, final_XPos = 5, final_yPos = 25;

  void Awake() override;
  void Start() override;

  void UpdateSize();
  void TestCrossPromo_Visual();
  void ShowCrossPromo_Visual();
  void ShowCrossPromoDealy(float time);
  void ShowCrossPromo() {}
  void HideCrossPromo();
  void HideCrossPromo_Visual() { HideCrossPromo(); }

  bool isShowPending() const { return IsSequenceRunning(pendingShow); }

  // One value of the rule for a long/short side ratio.
  static float Interpolate(float upper, float lower, float ratio);

 private:
  void Schedule(float seconds);
  SequenceHandle pendingShow;
};
