#pragma once
// The names the game's analytics adapters send, events and parameters, each written once.
// The services' dashboards and the studio's reports key on them, so they stay as they are;
// tests read them from here.
#include "events/PlayEvents.h"

namespace analytics_names {
// App analytics.
inline constexpr const char* kLaunch = "Launch";
inline constexpr const char* kLevelId = "levelID";
inline constexpr const char* kVehicleUnlock = "vehicleUnlock";
inline constexpr const char* kVehicleId = "vehicleID";
inline constexpr const char* kPlayTime = "PlayTime";

// Install attribution (every value it receives is text).
inline constexpr const char* kEventKey = "key";  // the one entry of a plain event, always ""
inline constexpr const char* kLevelAchieved = "af_level_achieved";
inline constexpr const char* kAttributionLevel = "af_level";
inline constexpr const char* kTutorialCompletion = "af_tutorial_completion";
inline constexpr const char* kAttributionPlayTime = "af_playtime";

// Sent to more than one adapter: the upgrade and play-time parameters (app analytics and
// attribution), and two events.
inline constexpr const char* kUpgradeLevel = "levelID_Upgrade";
inline constexpr const char* kCharacterId = "characterID";
inline constexpr const char* kMode = "mode";
inline constexpr const char* kCharacterType = "characterType";
inline constexpr const char* kDuration = "duration";
inline constexpr const char* kLevelComplete = "levelComplete";  // app analytics and the social network
inline constexpr const char* kInterstitial = "VideoIntersitial";

// A rewarded video's event for each adapter; null: that adapter is not told. The social
// network hears first; the level skip tells app analytics before attribution, every other
// placement the other way round.
struct RewardVideoNames {
  const char* social;
  const char* app;
  const char* attribution;
  bool appFirst;
};
constexpr RewardVideoNames RewardVideo(RewardPlacement placement) {
  switch (placement) {
    case RewardPlacement::LevelSkip:
      return {"LevelSkip_Reward_Video", "LevelSkip_Reward_Video", "RV_LevelSkip", true};
    case RewardPlacement::Booster:
      return {nullptr, "Booster_Reward_Video", "RV_CoinBoost", false};
    case RewardPlacement::OfflineDouble:
      return {"Offline_Reward_Video", nullptr, "RV_OfflineVideo", false};
    case RewardPlacement::Continue:
      return {nullptr, "RV_Continue", "RV_Continue", false};
    case RewardPlacement::DoubleCoins:
      return {nullptr, "RV_DoubleCoin", "RV_DoubleCoin", false};
    case RewardPlacement::Character:
      return {nullptr, "RV_Character", "RV_Character", false};
  }
  return {nullptr, nullptr, nullptr, false};
}

// An ad network report's event: attribution's, then app analytics'.
struct AdReportNames {
  const char* attribution;
  const char* app;
};
constexpr AdReportNames AdReport(AdFormat format, AdAction action) {
  const bool clicked = action == AdAction::Clicked;
  switch (format) {
    case AdFormat::Banner:
      return clicked ? AdReportNames{"af_Banner_Clicked", "fb_Banner_Clicked"}
                     : AdReportNames{"af_Banner_Displayed", "fb_Banner_Displayed"};
    case AdFormat::Interstitial:
      return clicked ? AdReportNames{"af_Interstitial_Clicked", "fb_Interstitial_Clicked"}
                     : AdReportNames{"af_Interstitial_Displayed", "fb_Interstitial_Displayed"};
    case AdFormat::RewardVideo:
      return clicked ? AdReportNames{"af_RewardVideo_Clicked", "fb_RewardVideo_Clicked"}
                     : AdReportNames{"af_RewardVideo_Displayed", "fb_RewardVideo_Displayed"};
  }
  return {nullptr, nullptr};
}
}  // namespace analytics_names
