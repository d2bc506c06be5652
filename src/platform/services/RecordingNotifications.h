/*
 * Holds channels, scheduled and displayed notifications in public lists that tests read or fill
 * directly.
 */
#pragma once
// Keeps the channels and the schedule in memory and shows nothing (tests).
#include <algorithm>

#include "platform/services/NotificationService.h"

class RecordingNotifications : public NotificationService {
 public:
  void RegisterChannel(const NotificationChannel& channel) override { channels.push_back(channel); }
  void Schedule(const LocalNotification& n) override {
    // Removing the old entry first keeps one per id; a rescheduled notification moves to the end.
    Cancel(n.id);
    scheduled.push_back(n);
  }
  void Cancel(int32_t id) override {
    std::erase_if(scheduled, [id](const auto& n) { return n.id == id; });
  }
  void CancelAll() override {
    scheduled.clear();
    displayed.clear();
  }
  void ClearDisplayed() override { displayed.clear(); }
  std::vector<LocalNotification> Scheduled() const override { return scheduled; }
  std::vector<LocalNotification> Displayed() const override { return displayed; }
  // Time has no effect: nothing becomes due, so displayed holds only what a test puts there.
  void Update(const DateTime& /*now*/) override {}

  std::vector<NotificationChannel> channels;
  std::vector<LocalNotification> scheduled;
  std::vector<LocalNotification> displayed;
};
