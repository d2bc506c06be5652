#include "platform/services/DesktopAnalytics.h"

#include <chrono>

#include "platform/core/Log.h"
#include "platform/services/HttpClient.h"

namespace {
constexpr int kMaxDeliveryRounds = 50;
constexpr auto kDeliveryWait = std::chrono::seconds(5);
}  // namespace

DesktopAnalytics::DesktopAnalytics(SettingsDatabase& settings, AnalyticsUploader::Options collector) : table(settings) {
  if (!collector.url.empty()) upload = std::make_unique<AnalyticsUploader>(table, std::move(collector));
}

void DesktopAnalytics::Start(const AnalyticsAccount& account) {
  // The key identifies the studio's account to the service: it is never written to the log.
  Log::Info("Analytics: " + account.service + " started for application " + account.appId);
}

void DesktopAnalytics::Update() {
  if (upload) upload->Update();
}

void DesktopAnalytics::DeliverQueued(const std::function<void()>& runFrame) {
  if (!upload || upload->failures() > 0) return;  // the collector is away: the next run tries again
  for (int round = 0; round < kMaxDeliveryRounds && table.queuedCount() > 0; ++round) {
    upload->SendNow();
    runFrame();  // writes what is pending and starts a batch of what is written
    if (!upload->inFlight()) continue;
    if (!HttpClient::WaitIdle(kDeliveryWait)) return;
    runFrame();  // takes in the answer; the frame's end writes the marks
    if (upload->failures() > 0) return;
  }
}
