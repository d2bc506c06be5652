/*
 * Hands the game's events to the attribution service, each as a name with a small map of text
 * values. Start opens the service with the scene's key and Android identifier, and the event
 * methods then pass their arguments on unchanged.
 */
#include "services/Custom_Attribution.h"

#include <algorithm>

#include "events/AnalyticsNames.h"
#include "platform/services/AttributionAnalytics.h"

namespace {
// Works on its own copy, so the public fields keep the text as entered. Only the space character
// is removed; tabs and line breaks stay.
std::string WithoutSpaces(std::string text) {
  std::erase(text, ' ');
  return text;
}
}  // namespace

void Custom_Attribution::Awake() {
  EXPOSE(DEV_KEY);
  EXPOSE(iOS_APP_ID);
  EXPOSE(ANDROID_APP_ID);
}

void Custom_Attribution::Start() {
  AttributionAnalytics::Start(WithoutSpaces(ANDROID_APP_ID), WithoutSpaces(DEV_KEY), gameObject().name);
}

void Custom_Attribution::Log_Event(const std::string& eventName, const std::string& /*eventValue*/) {
  AttributionAnalytics::LogEvent(eventName, {{analytics_names::kEventKey, ""}});
}

void Custom_Attribution::AF_LevelComplete(const std::string& eventName, const std::string& levelID) {
  AttributionAnalytics::LogEvent(eventName, {{analytics_names::kAttributionLevel, levelID}});
}

void Custom_Attribution::AF_TutorialComplete() {
  AttributionAnalytics::LogEvent(analytics_names::kTutorialCompletion, {{analytics_names::kEventKey, ""}});
}

// Uses the same parameter name as the upgrade event of Custom_AppAnalytics, but takes the level as
// text, so the caller formats the number.
void Custom_Attribution::AF_UpgradeEvent(const std::string& upgradeName, const std::string& levelID_Upgrade) {
  AttributionAnalytics::LogEvent(upgradeName, {{analytics_names::kUpgradeLevel, levelID_Upgrade}});
}

void Custom_Attribution::AF_PlayTime(const std::string& characterID, const std::string& mode,
                                     const std::string& characterType, const std::string& duration) {
  AttributionAnalytics::LogEvent(analytics_names::kAttributionPlayTime,
                                 {{analytics_names::kCharacterId, characterID},
                                  {analytics_names::kMode, mode},
                                  {analytics_names::kCharacterType, characterType},
                                  {analytics_names::kDuration, duration}});
}
