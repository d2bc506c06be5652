/*
 * Forwards each static call to the notification service held in ServiceState. The service is
 * looked up anew every time, so a service passed to Install takes effect with the next call. With
 * none installed, commands do nothing and the lists come back empty.
 */
#include "platform/services/LocalNotifications.h"

#include "platform/services/ServiceState.h"

namespace {
NotificationService* CurrentNotifications() { return ServiceState::Get().notifications.get(); }
}  // namespace

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
  if (auto* s = CurrentNotifications()) s->RegisterChannel(channel);
}
void LocalNotifications::Schedule(const LocalNotification& n) {
  if (auto* s = CurrentNotifications()) s->Schedule(n);
}
void LocalNotifications::Cancel(int32_t id) {
  if (auto* s = CurrentNotifications()) s->Cancel(id);
}
void LocalNotifications::CancelAll() {
  if (auto* s = CurrentNotifications()) s->CancelAll();
}
void LocalNotifications::ClearDisplayed() {
  if (auto* s = CurrentNotifications()) s->ClearDisplayed();
}
std::vector<LocalNotification> LocalNotifications::Scheduled() {
  const auto* s = CurrentNotifications();
  return s ? s->Scheduled() : std::vector<LocalNotification>{};
}
std::vector<LocalNotification> LocalNotifications::Displayed() {
  const auto* s = CurrentNotifications();
  return s ? s->Displayed() : std::vector<LocalNotification>{};
}
void LocalNotifications::Update() {
  if (auto* s = CurrentNotifications()) s->Update(WallClock::Now());
}

std::unique_ptr<NotificationService> LocalNotifications::Install(std::unique_ptr<NotificationService> service) {
  // After the swap the parameter holds the previous service, which the caller now owns; dropping
  // the result destroys it.
  std::swap(ServiceState::Get().notifications, service);
  return service;
}

// The pointer is borrowed and must not be kept across an Install.
NotificationService* LocalNotifications::service() { return CurrentNotifications(); }
