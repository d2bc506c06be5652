/*
 * Sets the camera's field of view from the ratio of the screen's long side to its short side. The
 * size is measured once on creation and compared with the live one every LateUpdate; a difference
 * leads through MeasureScreen to UpdateCamera.
 */
#include "control/Smart_Camea_Aspect.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"

void Smart_Camea_Aspect::Awake() {
  // Has to precede MeasureScreen, because UpdateCamera does nothing without a camera.
  cam = GetComponent<Camera>();
  MeasureScreen();
  EXPOSE(IS_FEATURE_ENABLED);
  EXPOSE(is_Smart_FOV);
  EXPOSE(Higher_Aspect_Ratio);
  EXPOSE(Higher_Aspect_FOV);
  EXPOSE(Lower_Aspect_Ratio);
  EXPOSE(Lower_Aspect_FOV);
  EXPOSE(ScreenWidth);
  EXPOSE(ScreenHeight);
  EXPOSE(currentAspet);
}

void Smart_Camea_Aspect::MeasureScreen() {
  ScreenWidth = Screen::width;
  ScreenHeight = Screen::height;
  // At least 1, so a screen reported with a zero side cannot cause a division by zero.
  const int shortSide = std::max(1, std::min(ScreenWidth, ScreenHeight));
  currentAspet = static_cast<float>(std::max(ScreenWidth, ScreenHeight)) / static_cast<float>(shortSide);
  char value[32];
  std::snprintf(value, sizeof value, "%g", static_cast<double>(currentAspet));
  Log::Info(std::string("CURRENT ASPECT") + value);
  UpdateCamera();
}

void Smart_Camea_Aspect::LateUpdate() {
  if (Screen::width != ScreenWidth || Screen::height != ScreenHeight) MeasureScreen();
}

float Smart_Camea_Aspect::FieldOfViewFor(float aspect) const {
  // The scene must give two different ratios; equal ones would divide by zero.
  if (Higher_Aspect_Ratio == Lower_Aspect_Ratio) return Higher_Aspect_FOV;
  // With the points 2 → 60 and 1.5 → 70, a ratio of 1.75 gives 60 - 0.5 * (60 - 70) = 65 degrees.
  return Higher_Aspect_FOV - (Higher_Aspect_Ratio - aspect) / (Higher_Aspect_Ratio - Lower_Aspect_Ratio) *
                                 (Higher_Aspect_FOV - Lower_Aspect_FOV);
}

void Smart_Camea_Aspect::UpdateCamera() {
  if (!IS_FEATURE_ENABLED || !is_Smart_FOV || !cam) return;
  cam->fieldOfView = FieldOfViewFor(currentAspet);
}

// Takes the camera's present shape and field of view as the higher calibration point; the lower
// point stays as it was.
void Smart_Camea_Aspect::CopySetting_Editor() {
  if (!cam) return;
  const int w = std::max(1, cam->pixelWidth()), h = std::max(1, cam->pixelHeight());
  Higher_Aspect_Ratio = static_cast<float>(std::max(w, h)) / static_cast<float>(std::min(w, h));
  Higher_Aspect_FOV = cam->fieldOfView;
}
