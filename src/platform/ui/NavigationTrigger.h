#pragma once
// A trigger button of the screen navigation: a click on the button on the same object (or
// Fire() from code) runs its transition, the screens it shows and hides, in order.
//
//   steps: [{"hide": "MainMenu"}, {"show": "Gameplay"}]
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

class NavigationTrigger : public CloneableComponent<NavigationTrigger> {
 public:
  struct Step {
    bool show = true;  // false: hide
    std::string screen;
  };

  std::vector<Step> steps;
  Event<> onFired;  // after the steps ran

  void Fire();
  // How many times this trigger ran (for the QA driver).
  int firedCount() const { return fired; }

  void Awake() override;
  void DescribeForDriver(std::map<std::string, FieldValue>& out) const override;

 private:
  int fired = 0;
};
