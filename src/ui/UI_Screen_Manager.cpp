/*
 * Turns touch-area presses and taps into class-wide events and drives the full-screen fades and
 * flashes. Fades and flashes share FadeImage, which sets the starting colour and alpha and returns
 * false when there is no image, so that no tween starts.
 */
#include "ui/UI_Screen_Manager.h"

#include "platform/ui/Image.h"
#include "platform/ui/UiTween.h"

void UI_Screen_Manager::Awake() { EXPOSE(isTouchDetectPressed); }

void UI_Screen_Manager::OnTouchDetect(bool state) {
  isTouchDetectPressed = state;
  onTouchDetectPressed->Invoke(state);
}

void UI_Screen_Manager::TouchDetectClicked() { onTouchDetectClicked->Invoke(); }

bool UI_Screen_Manager::FadeImage(Color color, float alpha) {
  if (!fade.fadeSpr) return false;
  fade.fadeSpr->color = color.WithAlpha(alpha);
  return true;
}

void UI_Screen_Manager::DoFade(Color color, float duration) {
  if (!FadeImage(color, 0)) return;
  Image* img = fade.fadeSpr;
  // The way back starts from the completion callback, which copies the pointer and duration
  // because it runs after this call returns. With duration 1: one second up, 0.25 held, one second
  // down.
  UiTween::Fade(*img, 1, duration).SetEase(Ease::Linear).OnComplete([img, duration] {
    UiTween::Fade(*img, 0, duration).SetDelay(0.25f);
  });
}

void UI_Screen_Manager::DoFadeForward(Color color, float duration) {
  if (FadeImage(color, 0)) UiTween::Fade(*fade.fadeSpr, 1, duration).SetEase(Ease::Linear);
}

void UI_Screen_Manager::DoFadeBackward(Color color, float duration) {
  if (FadeImage(color, 1)) UiTween::Fade(*fade.fadeSpr, 0, duration).SetEase(Ease::Linear);
}

void UI_Screen_Manager::DoFlash(Color color, float duration, float alpha) { DoFlash(color, duration, alpha, 0); }

void UI_Screen_Manager::DoFlash(Color color, float duration, float alpha, float initialDelay) {
  if (FadeImage(color, alpha)) UiTween::Fade(*fade.fadeSpr, 0, duration).SetEase(Ease::Linear).SetDelay(initialDelay);
}
