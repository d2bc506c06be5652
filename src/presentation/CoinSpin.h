#pragma once
// A board coin's life while it waits: it turns slowly about its upright axis and, once every
// glint period, a glint (its child named "Glint") flashes up across its face and fades. Both
// follow the game clock alone, so coins spin alike on every run.
#include "platform/core/Component.h"

class CoinSpin : public CloneableComponent<CoinSpin> {
 public:
  static constexpr const char* kGlintName = "Glint";

  float degreesPerSecond = 60;
  float glintPeriod = 1.8f;  // seconds from one glint to the next
  float glintTime = 0.3f;    // seconds a glint lasts

  void Update() override;
};
