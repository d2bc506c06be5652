#pragma once
// Fades and locks a whole subtree of widgets at once: `alpha` multiplies the opacity of
// everything below, `interactable` false makes every button and toggle below ignore the
// pointer, and `blocksRaycasts` false lets the pointer pass through the subtree entirely.
// Nested groups combine.
#include "platform/core/Component.h"

class OpacityGroup : public CloneableComponent<OpacityGroup> {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};
