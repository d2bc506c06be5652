#pragma once
// A local-notification service: channels, notifications scheduled for a moment under an id,
// and the notifications that came due and are on display.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  enum class Importance { Low, Default, High } importance = Importance::Default;
};

struct LocalNotification {
  int32_t id = 0;
  std::string channel;
  std::string title;
  std::string body;
  std::string smallIcon;
  std::string largeIcon;
  DateTime fireTime;
};

class NotificationService {
 public:
  virtual ~NotificationService() = default;
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  // Schedules `n`, replacing a scheduled one with the same id.
  virtual void Schedule(const LocalNotification& n) = 0;
  virtual void Cancel(int32_t id) = 0;
  // Cancels every scheduled notification and removes every one on display.
  virtual void CancelAll() = 0;
  // Removes the notifications on display.
  virtual void ClearDisplayed() = 0;
  virtual std::vector<LocalNotification> Scheduled() const = 0;
  virtual std::vector<LocalNotification> Displayed() const = 0;
  // Called every frame: moves the notifications that are due at `now` to the display.
  virtual void Update(const DateTime& now) = 0;
};
