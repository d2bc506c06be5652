/*
 * Each shortcut gives Tween::To the widget as target, a getter, a setter, the end value and the
 * duration, so the shortcuts differ only in the value they drive.
 */
#include "platform/ui/UiTween.h"

#include "platform/ui/Image.h"
#include "platform/ui/OpacityGroup.h"

Tween UiTween::Fade(OpacityGroup& group, float endAlpha, float duration) {
  // The lambdas keep a plain pointer, so they must not run after the group is destroyed.
  OpacityGroup* g = &group;
  return Tween::To(
      group, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, endAlpha, duration);
}

Tween UiTween::Fade(Graphic& graphic, float endAlpha, float duration) {
  Graphic* g = &graphic;
  return Tween::To(
      graphic, [g] { return g->color.a; }, [g](float a) { g->color.a = a; }, endAlpha, duration);
}

Tween UiTween::ColorTo(Graphic& graphic, Color end, float duration) {
  Graphic* g = &graphic;
  return Tween::To(
      graphic, [g] { return g->color; }, [g](Color c) { g->color = c; }, end, duration);
}

// Steps go through SetFillAmount, while the other shortcuts assign their field directly.
Tween UiTween::FillAmount(Image& image, float end, float duration) {
  Image* i = &image;
  return Tween::To(
      image, [i] { return i->fillAmount; }, [i](float f) { i->SetFillAmount(f); }, end, duration);
}
