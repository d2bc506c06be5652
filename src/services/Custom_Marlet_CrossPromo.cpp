/*
 * Drives the promotion service and works out where its card goes. UpdateSize turns the screen's
 * sides into a ratio and three final values, which TestCrossPromo_Visual passes to the service.
 * Delayed requests share one handle, so hiding the card can also stop a waiting one. The service
 * is looked up at each use and skipped when it is null.
 */
#include "services/Custom_Marlet_CrossPromo.h"

#include <algorithm>

#include "config/XML_CONSTANTS.h"
#include "platform/core/Screen.h"
#include "platform/services/CrossPromo.h"

// The span is negative, so the fraction runs from 0 at the tall ratio to -1 at the short one. With
// bounds 30 and 20, a ratio of 2.16 gives 30, 1.3234 gives 20, and 1920/1080 gives about 25.4.
// Ratios outside the two are not clamped.
float Custom_Marlet_CrossPromo::Interpolate(float upper, float lower, float ratio) {
  return upper + (kTallRatio - ratio) / kRatioSpan * (upper - lower);
}

void Custom_Marlet_CrossPromo::Awake() {
  for (auto [name, field] : {std::pair{"sizeUppear", &sizeUppear}, std::pair{"sizeLower", &sizeLower},
                             std::pair{"x_upperSize", &x_upperSize}, std::pair{"x_lowerSize", &x_lowerSize},
                             std::pair{"y_upperSize", &y_upperSize}, std::pair{"y_lowerSize", &y_lowerSize}})
    Expose(std::string("Custom_Marlet_CrossPromo.") + name, field);
  for (auto [name, field] : {std::pair{"screenWidth", &screenWidth}, std::pair{"screenHeight", &screenHeight},
                             std::pair{"final_Width_ad", &final_Width_ad}, std::pair{"final_XPos", &final_XPos},
                             std::pair{"final_yPos", &final_yPos}})
    ExposeReadOnly(std::string("Custom_Marlet_CrossPromo.") + name, field);
  EXPOSE_READONLY(counter);
  EXPOSE_READONLY(isCrossPromoReady);
  // A duplicate component exposes its fields but must not initialise the service a second time.
  if (instance != this) return;
  if (CrossPromoService* unit = CrossPromo::service()) unit->Initialize();
  // A screen shown before this component starts places the card with these values already.
  UpdateSize();
}

void Custom_Marlet_CrossPromo::Start() {
  const auto* tuning = XML_CONSTANTS::instance;
  if (tuning && tuning->VARIABLE.CROSSPROMO_V2_ENABLED != 0)
    if (CrossPromoService* unit = CrossPromo::service()) unit->LoadAndShowFullScreen();
  UpdateSize();
}

void Custom_Marlet_CrossPromo::UpdateSize() {
  const float w = static_cast<float>(Screen::width.value()), h = static_cast<float>(Screen::height.value());
  // Taking the longer side first makes the result independent of orientation: 1080x1920 and
  // 1920x1080 both give a ratio of about 1.78.
  screenWidth = std::max(w, h);
  screenHeight = std::min(w, h);
  if (screenHeight <= 0) return;  // no screen yet: the defaults stand
  const float ratio = screenWidth / screenHeight;
  final_Width_ad = Interpolate(sizeUppear, sizeLower, ratio);
  final_XPos = Interpolate(x_upperSize, x_lowerSize, ratio);
  final_yPos = Interpolate(y_upperSize, y_lowerSize, ratio);
}

void Custom_Marlet_CrossPromo::TestCrossPromo_Visual() {
  // The width goes in twice, as both size arguments, which makes the card square.
  if (CrossPromoService* unit = CrossPromo::service())
    unit->ShowMRec(final_XPos, final_yPos, final_Width_ad, final_Width_ad, kCardRotation);
}

void Custom_Marlet_CrossPromo::Schedule(float seconds) {
  pendingShow = InvokeAfter(*this, seconds, [this] { ShowCrossPromo(); });
}

void Custom_Marlet_CrossPromo::ShowCrossPromo_Visual() { Schedule(0.8f); }

// The first request is only counted; the second and later ones start the delay.
void Custom_Marlet_CrossPromo::ShowCrossPromoDealy(float time) {
  ++counter;
  if (counter >= 2) Schedule(time);
}

void Custom_Marlet_CrossPromo::HideCrossPromo() {
  // Stops the wait first, so that it cannot run out after the card is hidden.
  StopSequence(pendingShow);
  if (CrossPromoService* unit = CrossPromo::service()) unit->HideMRec();
}
