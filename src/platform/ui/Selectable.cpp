/*
 * Decides whether a press can land and computes the tint and scale to draw, deriving the press
 * animation from the pressed flag and the time it last changed, so no per-frame update is needed.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>

#include "platform/animation/Easing.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/UiLayout.h"

bool Selectable::IsInteractableNow() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  UiLayout::Entry e;
  return UiLayout::Describe(gameObject(), e) && e.interactable;
}

Color Selectable::currentTint() const {
  if (!interactable) return disabledTint;
  return pressed ? pressedTint : normalTint;
}

void Selectable::SetPressed(bool on) {
  // Returning early keeps pressChangedAt, so repeated calls during one hold do not restart the
  // sink.
  if (on == pressed) return;
  pressed = on;
  pressChangedAt = Time::unscaledTime;
}

float Selectable::visualScale() const {
  if (pressedScale == 1) return 1;
  constexpr double kSink = 0.06, kSpring = 0.22;  // seconds down, seconds back up
  const double since = Time::unscaledTime - pressChangedAt;
  const float depth = 1 - pressedScale;
  // With pressedScale 0.9, 0.03 s into the press OutQuad(0.5) is 0.75, giving 1 - 0.1 * 0.75 =
  // 0.925.
  if (pressed) return 1 - depth * Easing::Evaluate(Ease::OutQuad, static_cast<float>(std::min(1.0, since / kSink)));
  if (since >= kSpring) return 1;
  return pressedScale + depth * Easing::Evaluate(Ease::OutBack, static_cast<float>(since / kSpring));
}

void Selectable::DescribeForDriver(std::map<std::string, FieldValue>& out) const {
  out["interactable"] = FieldValue(interactable);
}
