#pragma once
// The app-analytics service as the game calls it: an event name with optional typed
// parameters (text, 64-bit integer, floating point).
#include <string>
#include <vector>

#include "platform/storage/AnalyticsEvent.h"

class AppAnalytics {
 public:
  static void LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters = {});
};
