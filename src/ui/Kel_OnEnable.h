#pragma once
// Raises c_OnEnable whenever its object is shown: at once, or `actionDealy` seconds later
// (not when the object is hidden again before then).
#include "platform/core/Component.h"
#include "platform/ui/SceneActions.h"

class Kel_OnEnable : public Component {
 public:
  SceneEvent c_OnEnable;
  float actionDealy = 0;

  void OnEnable() override;
  void DescribeForDriver(std::map<std::string, FieldValue>& out) const override;
};
