#pragma once
// The desktop's local notifications. The schedule is kept in the settings database, so a
// notification scheduled in one run comes due in a later one; one whose moment passed while
// the game was closed comes due once, at the next start. A due notification leaves the
// schedule and goes on display; with `desktopPopups` it is also handed to the session's
// notification program ("notify-send", run directly, never through a shell) when there is one.
#include <map>
#include <string>

#include "platform/services/NotificationService.h"

class DesktopNotifications : public NotificationService {
 public:
  explicit DesktopNotifications(bool desktopPopups) : popups(desktopPopups) {}

  void RegisterChannel(const NotificationChannel& channel) override { channels[channel.id] = channel; }
  void Schedule(const LocalNotification& n) override;
  void Cancel(int32_t id) override;
  void CancelAll() override;
  void ClearDisplayed() override { displayed.clear(); }
  std::vector<LocalNotification> Scheduled() const override;
  std::vector<LocalNotification> Displayed() const override { return displayed; }
  void Update(const DateTime& now) override;

 private:
  // The stored schedule, soonest first (parsed again only when its text changed).
  std::vector<LocalNotification> ReadSchedule() const;
  static void WriteSchedule(const std::vector<LocalNotification>& list);
  void ShowOnDesktop(const LocalNotification& n) const;

  bool popups;
  std::map<std::string, NotificationChannel> channels;
  std::vector<LocalNotification> displayed;
  mutable std::string readText;
  mutable std::vector<LocalNotification> readList;
};
