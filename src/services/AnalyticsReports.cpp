/*
 * Passes game events on to the three analytics adapters. Listen subscribes one function per event
 * type, and each looks the adapters up through their static instances when the event arrives, so
 * an adapter that doesn't exist is skipped without affecting the others. The order of calls within
 * a function is the order in which the adapters hear the event. Calling Listen twice on the same
 * events would add the subscriptions again.
 */
#include "services/AnalyticsReports.h"

#include <string>

#include "events/AnalyticsNames.h"
#include "events/GameEvents.h"
#include "services/Custom_AppAnalytics.h"
#include "services/Custom_Attribution.h"
#include "services/Custom_SocialAnalytics.h"

namespace {
void ToSocial(const char* name) {
  // A null name sends nothing, so a name table can leave this adapter out of an event.
  if (auto* social = Custom_SocialAnalytics::instance; social && name) social->Log_Event(name);
}
void ToApp(const char* name) {
  if (auto* app = Custom_AppAnalytics::instance; app && name) app->Log_Event(name);
}
void ToAttribution(const char* name) {
  if (auto* attribution = Custom_Attribution::instance; attribution && name) attribution->Log_Event(name, "");
}

void LevelClearedReport(const LevelCleared& event) {
  // Social and attribution take the level as text, the app adapter as a number.
  const std::string n = std::to_string(event.level);
  if (auto* social = Custom_SocialAnalytics::instance) social->LogLevelFailed(analytics_names::kLevelComplete, n);
  if (auto* app = Custom_AppAnalytics::instance) app->LogLevelFailed(analytics_names::kLevelComplete, event.level);
  if (auto* attribution = Custom_Attribution::instance)
    attribution->AF_LevelComplete(analytics_names::kLevelAchieved, n);
}

void RewardVideoReport(const RewardVideoShown& event) {
  const analytics_names::RewardVideoNames sent = analytics_names::RewardVideo(event.placement);
  ToSocial(sent.social);
  // The placement's names also decide whether the app adapter hears of the video before or after
  // attribution; social is first either way.
  if (sent.appFirst) {
    ToApp(sent.app);
    ToAttribution(sent.attribution);
  } else {
    ToAttribution(sent.attribution);
    ToApp(sent.app);
  }
}

void InterstitialReport(const InterstitialShown&) {
  ToAttribution(analytics_names::kInterstitial);
  ToSocial(analytics_names::kInterstitial);
  ToApp(analytics_names::kInterstitial);
}

void AdReport(const AdReported& event) {
  const analytics_names::AdReportNames sent = analytics_names::AdReport(event.format, event.action);
  // Ad reports go to two adapters only; social gets none.
  ToAttribution(sent.attribution);
  ToApp(sent.app);
}

void VehicleUnlockReport(const VehicleUnlocked& event) {
  if (auto* app = Custom_AppAnalytics::instance) app->LogVehicleUnlock(event.vehicle);
}
}  // namespace

void AnalyticsReports::Listen(GameEvents& events) {
  events.Subscribe<LevelCleared>(LevelClearedReport);
  events.Subscribe<RewardVideoShown>(RewardVideoReport);
  events.Subscribe<InterstitialShown>(InterstitialReport);
  events.Subscribe<AdReported>(AdReport);
  events.Subscribe<VehicleUnlocked>(VehicleUnlockReport);
}
