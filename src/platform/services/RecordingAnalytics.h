#pragma once
// Keeps every event and started account in memory and sends nothing (tests).
#include <vector>

#include "platform/services/AnalyticsService.h"

class RecordingAnalytics : public AnalyticsService {
 public:
  void Record(AnalyticsEvent event) override { events.push_back(std::move(event)); }
  void Start(const AnalyticsAccount& account) override { accounts.push_back(account); }

  std::vector<AnalyticsEvent> events;
  std::vector<AnalyticsAccount> accounts;
};
