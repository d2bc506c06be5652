#include "services/Custom_Attribution.h"

#include <algorithm>

#include "events/AnalyticsNames.h"
#include "platform/services/AttributionAnalytics.h"

namespace names = analytics_names;

namespace {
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
  AttributionAnalytics::LogEvent(eventName, {{names::kEventKey, ""}});
}

void Custom_Attribution::AF_LevelComplete(const std::string& eventName, const std::string& levelID) {
  AttributionAnalytics::LogEvent(eventName, {{names::kAttributionLevel, levelID}});
}

void Custom_Attribution::AF_TutorialComplete() {
  AttributionAnalytics::LogEvent(names::kTutorialCompletion, {{names::kEventKey, ""}});
}

void Custom_Attribution::AF_UpgradeEvent(const std::string& upgradeName, const std::string& levelID_Upgrade) {
  AttributionAnalytics::LogEvent(upgradeName, {{names::kUpgradeLevel, levelID_Upgrade}});
}

void Custom_Attribution::AF_PlayTime(const std::string& characterID, const std::string& mode,
                                     const std::string& characterType, const std::string& duration) {
  AttributionAnalytics::LogEvent(names::kAttributionPlayTime, {{names::kCharacterId, characterID},
                                                               {names::kMode, mode},
                                                               {names::kCharacterType, characterType},
                                                               {names::kDuration, duration}});
}
