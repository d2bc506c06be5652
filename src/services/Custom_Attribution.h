#pragma once
// The game's side of the install-attribution service. When it starts it starts the service with
// the account key and the Android application identifier set on the scene (spaces removed, as
// they are easily pasted in); game code then sends its events through Log_Event and the typed
// operations below. Every value the service receives is text.
#include <cstdint>
#include <string>

#include "platform/core/SceneSingleton.h"

class Custom_Attribution : public SceneSingleton<Custom_Attribution> {
 public:
  std::string DEV_KEY;  // the service account key
  std::string iOS_APP_ID;
  std::string ANDROID_APP_ID;

  void Awake() override;
  void Start() override;

  // Sends `eventName` with the one entry "key" → ""; `eventValue` is not sent.
  void Log_Event(const std::string& eventName, const std::string& eventValue);
  // Sends `eventName` with "af_level" → `levelID`.
  void AF_LevelComplete(const std::string& eventName, const std::string& levelID);
  void AF_TutorialComplete();
  void AF_UpgradeEvent(const std::string& upgradeName, const std::string& levelID_Upgrade);
  void AF_PlayTime(const std::string& characterID, const std::string& mode, const std::string& characterType,
                   const std::string& duration);
  // The attribution service has no use for these; callers still call them.
  void LogVehicleUnlock(int32_t /*vehicleID*/) {}
  void OnApplicationPause(bool /*paused*/) override {}
};
