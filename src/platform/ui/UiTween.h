#pragma once
// Tween shortcuts for widgets: opacity of a group or a graphic, a graphic's tint and an
// image's fill. Each tween targets the widget component, so it dies with it.
#include "platform/animation/Tween.h"
#include "platform/math/Color.h"

class Graphic;
class Image;
class OpacityGroup;

class UiTween {
 public:
  static Tween Fade(OpacityGroup& group, float endAlpha, float duration);
  static Tween Fade(Graphic& graphic, float endAlpha, float duration);
  static Tween ColorTo(Graphic& graphic, Color end, float duration);
  static Tween FillAmount(Image& image, float end, float duration);
};
