#pragma once
// The developer action that erases every stored setting, plain and encrypted. Running
// components keep their in-memory values until the next start.
#include "platform/core/Component.h"

class clearPlayerPref : public Component {
 public:
  void ClearProgress();
};
