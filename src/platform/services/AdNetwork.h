#pragma once
// The ad-mediation network as the game calls it. The installed service does the work: the
// house-ad network in the game (HouseAdNetwork), a recording one in tests; with none installed,
// every request is dropped and nothing is ever ready. Callbacks come through events(), which
// belong to the running engine, so a test's subscriptions go with its engine.
#include <memory>

#include "platform/services/AdNetworkService.h"

class AdNetwork {
 public:
  static AdNetworkService* service();
  static AdNetworkEvents& events();
  // Installs the service (null: none). Returns the previous one.
  static std::unique_ptr<AdNetworkService> Install(std::unique_ptr<AdNetworkService> service);
  // Once a frame (the engine's hook), with the frame's unscaled seconds.
  static void Update(double seconds);
  static void SetPaused(bool paused);
};
