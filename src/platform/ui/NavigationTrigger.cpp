/*
 * Screens are looked up by name at every firing rather than held, and the steps take effect in
 * list order before onFired runs.
 */
#include "platform/ui/NavigationTrigger.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComponentListener.h"
#include "platform/ui/UiScreen.h"

void NavigationTrigger::Awake() {
  if (Button* button = GetComponent<Button>()) ListenWith(button->onClick, *this, &NavigationTrigger::Fire);
}

void NavigationTrigger::Fire() {
  ++fired;
  for (const Step& step : steps) {
    UiScreen* screen = UiScreen::Find(step.screen);
    if (!screen) {
      // A name that matches no screen skips its own step only; the later steps and onFired still
      // run.
      Log::Warning("Navigation: no screen named " + step.screen);
      continue;
    }
    if (step.show)
      screen->Show();
    else
      screen->Hide();
  }
  onFired.Invoke();
}

void NavigationTrigger::DescribeForDriver(std::map<std::string, FieldValue>& out) const {
  out["fired"] = FieldValue(static_cast<int64_t>(fired));
}
