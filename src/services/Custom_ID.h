#pragma once
// The game's fixed identifiers and addresses, class-wide. The game's name is the only one in
// code; the leaderboard identifier and the addresses come with the build configuration and are
// filled in by the scene set-up (Load) before any component reads them.
#include <string>

class Custom_ID {
 public:
  static inline const std::string GameName = "Brimfold 3D";
  static inline std::string android_Level_LeaderboardID;
  static inline std::string android_Easy_LeaderboardID;  // the same identifier
  static inline std::string android_SocialPageLink;      // app-scheme link to the maker's social page
  static inline std::string pc_SocialPageLink;           // its web address
  static inline std::string android_TwitterLink;
  static inline std::string pc_TwitterLink;
  static inline std::string android_InstaLink;
  static inline std::string pc_InstaLink;
  static inline std::string ios_StoreLink;       // the maker's web site
  static inline std::string android_RatingLink;  // the store's page of this game, from its package name

  static std::string GetScoreLeaderBoardName() { return android_Easy_LeaderboardID; }
  static std::string GetLevelLeaderBoardName() { return android_Level_LeaderboardID; }

  // Reads the identifiers from the build configuration (a ConfigError names a missing field)
  // and publishes them, read-only, as Custom_ID.<field>.
  static void Load();
};
