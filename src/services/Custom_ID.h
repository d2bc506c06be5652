#pragma once
// The game's fixed identifiers and addresses, class-wide. The game's name is the only one in
// code; the leaderboard identifier and the addresses come with the build configuration and are
// filled in by the scene set-up (Load) before any component reads them.
#include <string>

#include "platform/core/StateField.h"
#include "services/GameServicesState.h"

class Custom_ID {
 public:
  static inline const std::string GameName = "Brimfold 3D";
  static constexpr StateField<&GameServicesState::android_Level_LeaderboardID> android_Level_LeaderboardID{};
  static constexpr StateField<&GameServicesState::android_Easy_LeaderboardID> android_Easy_LeaderboardID{};
  static constexpr StateField<&GameServicesState::android_SocialPageLink> android_SocialPageLink{};
  static constexpr StateField<&GameServicesState::pc_SocialPageLink> pc_SocialPageLink{};
  static constexpr StateField<&GameServicesState::android_TwitterLink> android_TwitterLink{};
  static constexpr StateField<&GameServicesState::pc_TwitterLink> pc_TwitterLink{};
  static constexpr StateField<&GameServicesState::android_InstaLink> android_InstaLink{};
  static constexpr StateField<&GameServicesState::pc_InstaLink> pc_InstaLink{};
  static constexpr StateField<&GameServicesState::ios_StoreLink> ios_StoreLink{};
  static constexpr StateField<&GameServicesState::android_RatingLink> android_RatingLink{};

  static std::string GetScoreLeaderBoardName() { return android_Easy_LeaderboardID; }
  static std::string GetLevelLeaderBoardName() { return android_Level_LeaderboardID; }

  // Reads the identifiers from the build configuration (a ConfigError names a missing field)
  // and publishes them, read-only, as Custom_ID.<field>.
  static void Load();
};
