/*
 * Schedules and cancels local notifications on a single channel. Awake builds the channel's
 * identifier, Start registers it, and every notification scheduled here carries it, so scheduling
 * belongs after Start.
 */
#include "services/Custom_PushNotification.h"

#include "platform/core/Time.h"
#include "platform/services/LocalNotifications.h"
#include "services/Custom_ID.h"

void Custom_PushNotification::Awake() {
  // Set here so that it is ready when Start registers the channel.
  ChannelID = Custom_ID::GameName + "_channel_id";
  LEVEL_LOAD_TIME = static_cast<float>(Time::time.value());
  EXPOSE(ChannelID);
  EXPOSE(LEVEL_LOAD_TIME);
}

void Custom_PushNotification::Start() {
  LocalNotifications::RegisterChannel(
      {ChannelID, "Default Channel", "Generic notifications", NotificationChannel::Importance::High});
}

void Custom_PushNotification::OnApplicationPause(bool paused) {
  // Acts only on the return to the game, clearing what is on display; going into the background
  // does nothing.
  if (!paused) LocalNotifications::ClearDisplayed();
}

void Custom_PushNotification::FireOneTimeNotificationWithID(int32_t id, const std::string& Title,
                                                            const std::string& bodyText, const DateTime& fireTime,
                                                            const std::string& smallIcon,
                                                            const std::string& LargeIcon) {
  LocalNotifications::Schedule({id, ChannelID, Title, bodyText, smallIcon, LargeIcon, fireTime});
}

// Takes the same number that was given when the notification was scheduled, so callers must keep
// their identifiers distinct.
void Custom_PushNotification::RemoveScheduleNotification_ID(int32_t ID) { LocalNotifications::Cancel(ID); }

void Custom_PushNotification::RemoveReceivedNotifications() { LocalNotifications::CancelAll(); }
