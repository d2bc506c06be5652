/*
 * Calls are forwarded to one process-wide service pointer, which may be null. An event is stamped
 * with the time here, copied to the kept list while copies are on, then moved into the service.
 * That list grows until TakeKept empties it or copies are switched off.
 */
#include "platform/services/Analytics.h"

#include <utility>

#include "platform/core/DateTime.h"

namespace {
std::unique_ptr<AnalyticsService> g_service;
bool g_keepCopies = false;
std::vector<AnalyticsEvent> g_kept;
}  // namespace

void Analytics::Record(std::string service, std::string name, std::vector<AnalyticsParameter> parameters) {
  AnalyticsEvent event{std::move(service), std::move(name), std::move(parameters), WallClock::UnixMillis()};
  // The copy has to come before the next line, which moves the event away. It is taken even when
  // no service is installed.
  if (g_keepCopies) g_kept.push_back(event);
  if (g_service) g_service->Record(std::move(event));
}

void Analytics::Start(const AnalyticsAccount& account) {
  if (g_service) g_service->Start(account);
}

void Analytics::Update() {
  if (g_service) g_service->Update();
}

std::unique_ptr<AnalyticsService> Analytics::Install(std::unique_ptr<AnalyticsService> service) {
  // After the swap the parameter holds the previous service, so the caller receives ownership of
  // it and nothing is destroyed here.
  std::swap(g_service, service);
  return service;
}

AnalyticsService* Analytics::service() { return g_service.get(); }

void Analytics::KeepCopies(bool on) {
  g_keepCopies = on;
  if (!on) g_kept.clear();
}

std::vector<AnalyticsEvent> Analytics::TakeKept() { return std::exchange(g_kept, {}); }
