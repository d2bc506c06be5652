/*
 * Switches on the keeping of analytics events and registers the command that takes the kept ones
 * and answers with them as a JSON array.
 */
#include "app/EventsCommand.h"

#include "app/AutomationDriver.h"
#include "platform/services/Analytics.h"

void EventsCommand::Register(AutomationDriver& driver) {
  Analytics::KeepCopies(true);
  driver.AddCommand("events", [](const nlohmann::json&) -> nlohmann::json {
    nlohmann::json events = nlohmann::json::array();
    for (const AnalyticsEvent& e : Analytics::TakeKept()) {
      // The parameters arrive as JSON text; parsing them again nests them as JSON instead of a
      // quoted string.
      events.push_back({{"service", e.service},
                        {"name", e.name},
                        {"parameters", nlohmann::json::parse(AnalyticsParametersToJson(e.parameters))},
                        {"time", e.unixMillis}});
    }
    return {{"events", std::move(events)}};
  });
}
