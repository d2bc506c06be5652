#pragma once
// The game's local notifications: one channel, and the schedule and cancel calls the retention
// gift makes. Notifications on display are removed whenever the game comes back from the
// background.
#include <cstdint>
#include <string>

#include "platform/core/DateTime.h"
#include "platform/core/SceneSingleton.h"

class Custom_PushNotification : public SceneSingleton<Custom_PushNotification> {
 public:
  std::string ChannelID = "defaultChannel";
  float LEVEL_LOAD_TIME = 0;

  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;

  void FireOneTimeNotificationWithID(int32_t id, const std::string& Title, const std::string& bodyText,
                                     const DateTime& fireTime, const std::string& smallIcon,
                                     const std::string& LargeIcon);
  void RemoveScheduleNotification_ID(int32_t ID);
  void RemoveReceivedNotifications();
  // Nothing to ask for on this platform.
  void RegisterForNotif() {}
  void RemoveScheduleNotification_ID(const std::string& /*ID*/) {}
  void RemoveScheduleNotifications_TYPE() {}
  void ScheduleNotification_android() {}
  void ScheduleNotification_ios() {}
};
