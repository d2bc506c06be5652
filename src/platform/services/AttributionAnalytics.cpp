/*
 * Adapts the attribution calls to Analytics, giving the start and the events the same service
 * name.
 */
#include "platform/services/AttributionAnalytics.h"

#include "platform/services/Analytics.h"

void AttributionAnalytics::Start(const std::string& appId, const std::string& accountKey,
                                 const std::string& callbackObject) {
  Analytics::Start({Analytics::kAttribution, appId, accountKey, callbackObject});
}

void AttributionAnalytics::LogEvent(const std::string& name, const std::map<std::string, std::string>& values) {
  std::vector<AnalyticsParameter> parameters;
  parameters.reserve(values.size());
  // Values stay text, so "3" is not turned into a number, and the parameters follow the map's key
  // order.
  for (const auto& [key, value] : values) parameters.push_back({key, value});
  Analytics::Record(Analytics::kAttribution, name, std::move(parameters));
}
