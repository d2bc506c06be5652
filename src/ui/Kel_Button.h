#pragma once
// A button with a click cooldown and delayed actions. A click (the button's own, or
// ManualInvoke) is ignored when it comes less than `waitTime` unscaled seconds after the last
// one that counted; one that counts makes the button non-interactable for `waitTime` real
// seconds and runs every click event in order, at once or `actionDealy` game seconds later.
#include <limits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/SceneActions.h"

class Button;

class Kel_Button : public Component {
 public:
  struct CLICK_EVENT {
    SceneEvent OnClick;
    float actionDealy = 0;  // seconds of game time; 0: at once
  };

  Button* button = nullptr;  // the button on the same object, looked up when created
  float waitTime = 0;
  std::vector<CLICK_EVENT> clickEvents;
  // Unscaled seconds of the last click that counted; before any, so the first one counts.
  double lastClickTime = std::numeric_limits<float>::lowest();

  void Awake() override;
  void OnDisable() override;
  void OnClick();
  void Make_Available();
  void ManualInvoke();

  void DescribeForDriver(std::map<std::string, FieldValue>& out) const override;

 private:
  bool waitingToBeAvailable = false;
};
