/*
 * Forwards game events to AppAnalytics: bare names go straight through, and events that carry one
 * number share a helper that builds the single-entry parameter list. No event is stored or queued
 * here, so each logging method makes its LogEvent call at once. The launch event alone needs no
 * caller, as a sequence begun in Awake sends it once its wait is over.
 */
#include "services/Custom_AppAnalytics.h"

#include "events/AnalyticsNames.h"
#include "platform/services/AppAnalytics.h"

namespace {
constexpr float kLaunchDelay = 5.0f;

// The braces around the value widen it to 64 bits and would refuse a narrowing conversion at
// compile time, so identifiers and levels travel as integers.
void LogWithInteger(const std::string& eventName, const char* parameter, int32_t value) {
  AppAnalytics::LogEvent(eventName, {{parameter, int64_t{value}}});
}
}  // namespace

void Custom_AppAnalytics::Awake() { StartSequence(*this, LaunchAfterDelay()); }

Sequence Custom_AppAnalytics::LaunchAfterDelay() {
  co_await Wait(kLaunchDelay);
  AppAnalytics::LogEvent(analytics_names::kLaunch);
}

void Custom_AppAnalytics::Log_Event(const std::string& eventName) { AppAnalytics::LogEvent(eventName); }

void Custom_AppAnalytics::Custom_LogEvent(const std::string& name) { AppAnalytics::LogEvent(name); }

void Custom_AppAnalytics::LogLevelFailed(const std::string& eventName, int32_t levelID) {
  LogWithInteger(eventName, analytics_names::kLevelId, levelID);
}

void Custom_AppAnalytics::LogVehicleUnlock(int32_t vehicleID) {
  LogWithInteger(analytics_names::kVehicleUnlock, analytics_names::kVehicleId, vehicleID);
}

void Custom_AppAnalytics::LogLevelComplete(const std::string& eventName, int32_t levelID) {
  LogWithInteger(eventName, analytics_names::kLevelId, levelID);
}

void Custom_AppAnalytics::LogUpgrade(const std::string& upgradeName, int32_t levelID_Upgrade) {
  LogWithInteger(upgradeName, analytics_names::kUpgradeLevel, levelID_Upgrade);
}

// Mixes value types in one event: a 64-bit integer, two texts and a double. The duration is
// widened from float without loss and in whatever unit the caller uses, as nothing is converted
// here.
void Custom_AppAnalytics::LogPlayTime(int32_t characterID, const std::string& mode, const std::string& characterType,
                                      float duration) {
  AppAnalytics::LogEvent(analytics_names::kPlayTime, {{analytics_names::kCharacterId, int64_t{characterID}},
                                                      {analytics_names::kMode, mode},
                                                      {analytics_names::kCharacterType, characterType},
                                                      {analytics_names::kDuration, static_cast<double>(duration)}});
}
