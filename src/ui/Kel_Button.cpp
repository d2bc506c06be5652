#include "ui/Kel_Button.h"

#include "platform/animation/Tween.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComponentListener.h"

void Kel_Button::Awake() {
  button = GetComponent<Button>();
  if (button) ListenWith(button->onClick, *this, &Kel_Button::OnClick);
}

void Kel_Button::OnClick() {
  const double now = Time::unscaledTime;
  if (now - lastClickTime < waitTime) return;
  if (button) button->interactable = false;
  waitingToBeAvailable = true;
  // Delayed calls tied to this component rather than to its being shown: a button that closes
  // its own panel must still come back on and run its late actions.
  const ComponentHandle self = handle();
  Scene* s = &scene();
  Tween::DelayedCall(waitTime * Time::timeScale, [s, self] {
    if (auto* k = s->Get<Kel_Button>(self)) k->Make_Available();
  }).SetTarget(*this);
  lastClickTime = now;
  for (size_t i = 0; i < clickEvents.size(); ++i) {
    if (clickEvents[i].actionDealy == 0) {
      clickEvents[i].OnClick.Invoke();
      continue;
    }
    Tween::DelayedCall(clickEvents[i].actionDealy, [s, self, i] {
      if (auto* k = s->Get<Kel_Button>(self); k && i < k->clickEvents.size()) k->clickEvents[i].OnClick.Invoke();
    }).SetTarget(*this);
  }
}

void Kel_Button::OnDisable() {
  // A hidden button cannot be tapped; it comes back usable however soon it is shown again.
  if (waitingToBeAvailable) Make_Available();
}

void Kel_Button::Make_Available() {
  waitingToBeAvailable = false;
  if (button) button->interactable = true;
}

void Kel_Button::ManualInvoke() {
  if (button) button->onClick.Invoke();
}

void Kel_Button::DescribeForDriver(std::map<std::string, FieldValue>& out) const {
  out["Kel_Button.waitTime"] = FieldValue(static_cast<double>(waitTime));
  out["Kel_Button.lastClickTime"] = FieldValue(lastClickTime);
  out["Kel_Button.clickEvents"] = FieldValue(static_cast<int64_t>(clickEvents.size()));
}
