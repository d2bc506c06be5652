#pragma once
// The game's side of the social network's analytics service. The game calls it wherever it
// reports to the other services, and every call does nothing: this build sends the social
// network nothing.
#include <cstdint>
#include <string>

#include "platform/core/SceneSingleton.h"

class Custom_SocialAnalytics : public SceneSingleton<Custom_SocialAnalytics> {
 public:
  std::string AppName;  // set on the scene, not read
  std::string AppID;    // set on the scene, not read

  void Awake() override;

  void Log_Event(const std::string& /*eventName*/) {}
  void LogVehicleUnlock(int32_t /*vehicleID*/) {}
  void LogUpgrade(const std::string& /*upgradeName*/, int32_t /*levelID_Upgrade*/) {}
  void LogPlayTime(int32_t /*characterID*/, const std::string& /*mode*/, const std::string& /*characterType*/,
                   float /*duration*/) {}
  void LogLevelComplete(const std::string& /*eventName*/, const std::string& /*levelID*/) {}
  void LogLevelFailed(const std::string& /*eventName*/, const std::string& /*levelID*/) {}
  void SetUserPropeties() {}
  void OnApplicationPause(bool /*paused*/) override {}
};
