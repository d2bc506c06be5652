#pragma once
// The loading screen at start: the window shows a bar and a percentage that run from a small
// random start to 100 % over `loadingTime` seconds, slowly at first, and then the window hides.
// MOBILE and GLOBAL leave the window hidden.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/animation/Tween.h"
#include "platform/core/ObjectHandle.h"
#include "platform/core/SceneSingleton.h"
#include "presentation/DISABLE_MODE.h"

class Image;
class Label;

class Custom_ScreenLoader : public SceneSingleton<Custom_ScreenLoader> {
 public:
  using DISABLE_MODE = ::DISABLE_MODE;

  ObjectHandle loadingWindow;
  ComponentHandle img_Loading;     // an Image; its fill shows the progress
  ComponentHandle lbl_Percentage;  // a Label
  DISABLE_MODE _DISABLE_MODE = DISABLE_MODE::NONE;
  float loadingTime = 2;

  void Awake() override;

  // What the label shows for a progress value: a whole percentage and "%".
  static std::string PercentText(float value);
  float progress() const { return value; }

 private:
  void Show(float v);

  float value = 0;
  Tween loading;
};
