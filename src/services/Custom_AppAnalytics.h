#pragma once
// The game's side of the app-analytics service: event names with optional typed parameters.
// Five seconds (game time) after it is created it sends "Launch".
#include <cstdint>
#include <string>

#include "platform/animation/Sequence.h"
#include "platform/core/SceneSingleton.h"

class Custom_AppAnalytics : public SceneSingleton<Custom_AppAnalytics> {
 public:
  void Awake() override;

  void Log_Event(const std::string& eventName);
  void Custom_LogEvent(const std::string& name);
  // Sends `eventName` with the integer "levelID" (the level flow sends its level-complete event
  // through this one).
  void LogLevelFailed(const std::string& eventName, int32_t levelID);
  void LogVehicleUnlock(int32_t vehicleID);
  void LogLevelComplete(const std::string& eventName, int32_t levelID);
  void LogUpgrade(const std::string& upgradeName, int32_t levelID_Upgrade);
  void LogPlayTime(int32_t characterID, const std::string& mode, const std::string& characterType, float duration);

 private:
  Sequence LaunchAfterDelay();
};
