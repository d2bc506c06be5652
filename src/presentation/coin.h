#pragma once
// A coin on the board. The first time the scooper (tagged "Collector") reaches it, it is taken:
// a pickup sparkle plays where it stood, it disappears, a medium haptic tap and the coin sound
// play, and the level's reward grows by one: the coin publishes CoinPicked, and the haptics,
// the sounds and the reward window hear it. Later contacts change nothing.
#include "platform/core/Component.h"

class coin : public CloneableComponent<coin> {
 public:
  static constexpr const char* kCollectorTag = "Collector";

  bool isTaken = false;
  GameObject* pickupEffect = nullptr;  // template of the sparkle, copied at each pickup

  void OnTriggerEnter(GameObject& other) override;
};
