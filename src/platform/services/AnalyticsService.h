#pragma once
// Where analytics events go: the desktop keeps them in the settings database and hands them to
// the studio's collector; tests record them in memory.
#include <string>

#include "platform/storage/AnalyticsEvent.h"

// A service started by the game with its account, as the attribution service is: the
// application identifier, the account key, and the scene object that receives its callbacks.
struct AnalyticsAccount {
  std::string service;
  std::string appId;
  std::string accountKey;
  std::string callbackObject;
};

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  // Main thread; must be cheap (it is called in the middle of game logic).
  virtual void Record(AnalyticsEvent event) = 0;
  virtual void Start(const AnalyticsAccount& /*account*/) {}
  // Once a frame, after the frame's game logic.
  virtual void Update() {}
};
