/*
 * Runs one value from a small random start to 1 and sends each step through Show, which keeps the
 * stored value, the bar and the label in step. The tween follows the clock alone; nothing here
 * measures real loading.
 */
#include "services/Custom_ScreenLoader.h"

#include <cmath>

#include "config/XML_CONSTANTS.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

std::string Custom_ScreenLoader::PercentText(float v) {
  // Rounds to the nearest whole number: 0.126 gives 13%, and 0.996 already reads 100%.
  return std::to_string(static_cast<int>(std::lround(v * 100))) + "%";
}

void Custom_ScreenLoader::Awake() {
  EXPOSE_ENUM(_DISABLE_MODE, XML_CONSTANTS::DisableModeNames());
  EXPOSE(loadingTime);
  ExposeReadOnly("Custom_ScreenLoader.progress", &value);
  GameObject* window = scene().Get(loadingWindow);
  if (!window) return;
  const bool hidden = _DISABLE_MODE == DISABLE_MODE::MOBILE || _DISABLE_MODE == DISABLE_MODE::GLOBAL;
  window->SetActive(!hidden);
  // No tween starts for a hidden window, so progress stays at 0.
  if (hidden) return;
  Show(Random::Range(0.02f, 0.1f));
  loading = Tween::To(
                *this, [this] { return value; }, [this](float v) { Show(v); }, 1.0f, loadingTime)
                .SetEase(Ease::InSine)
                .SetUpdate(true)  // start-up time: a slow first frame counts in full
                .OnComplete([this] {
                  // Looked up again at the end, so a window that is gone by then is skipped.
                  if (GameObject* w = scene().Get(loadingWindow)) w->SetActive(false);
                });
}

void Custom_ScreenLoader::Show(float v) {
  value = v;
  if (auto* bar = scene().Get<Image>(img_Loading)) bar->SetFillAmount(v);
  if (auto* label = scene().Get<Label>(lbl_Percentage)) label->SetText(PercentText(v));
}
