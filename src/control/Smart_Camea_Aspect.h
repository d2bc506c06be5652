#pragma once
// Adapts the camera's vertical field of view to the screen's shape, by a straight line
// through two calibration points (long side / short side → field of view), so that tall and
// less tall screens frame the board alike. Acts when created, and again whenever the screen
// changes size (a resized window).
#include "platform/core/Component.h"

class Camera;

class Smart_Camea_Aspect : public Component {
 public:
  bool IS_FEATURE_ENABLED = true;
  bool is_Smart_FOV = true;
  float Higher_Aspect_Ratio = 2, Higher_Aspect_FOV = 60;
  float Lower_Aspect_Ratio = 1.5f, Lower_Aspect_FOV = 70;
  int ScreenWidth = 0, ScreenHeight = 0;
  float currentAspet = 1;
  Camera* cam = nullptr;

  void Awake() override;
  void LateUpdate() override;

  void UpdateCamera();
  void CopySetting_Editor();
  // The calibration line evaluated at `aspect` (extrapolated beyond the two points).
  float FieldOfViewFor(float aspect) const;

 private:
  void MeasureScreen();
};
