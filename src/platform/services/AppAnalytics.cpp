/*
 * Tags each event with the app-analytics service name and passes it to Analytics::Record.
 */
#include "platform/services/AppAnalytics.h"

#include "platform/services/Analytics.h"

void AppAnalytics::LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters) {
  Analytics::Record(Analytics::kAppAnalytics, name, std::move(parameters));
}
