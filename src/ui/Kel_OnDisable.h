#pragma once
// Raises c_OnDisable whenever its object is hidden.
#include "platform/core/Component.h"
#include "platform/ui/SceneActions.h"

class Kel_OnDisable : public Component {
 public:
  SceneEvent c_OnDisable;

  void OnDisable() override { c_OnDisable.Invoke(); }
};
