#pragma once
// Local notifications as the game asks for them. Desktop runs keep the schedule in the settings
// database (DesktopNotifications); a due notification is put on display, which the game shows
// as a toast and the desktop as a notification where the session offers one. Tests install a
// recording service.
#include <memory>

#include "platform/services/NotificationService.h"

class LocalNotifications {
 public:
  static void RegisterChannel(const NotificationChannel& channel);
  static void Schedule(const LocalNotification& n);
  static void Cancel(int32_t id);
  static void CancelAll();
  static void ClearDisplayed();
  static std::vector<LocalNotification> Scheduled();
  static std::vector<LocalNotification> Displayed();
  // The engine calls this once a frame with the wall clock.
  static void Update();

  // Installs the service (null: nothing is scheduled). Returns the previous one.
  static std::unique_ptr<NotificationService> Install(std::unique_ptr<NotificationService> service);
  static NotificationService* service();
};
