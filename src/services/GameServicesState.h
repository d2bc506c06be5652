#pragma once
// The class-wide values of the game's services classes for one engine (see EnginePart): each class
// reads and writes them under its own names, and every engine starts from the defaults written here.
#include <cstdint>
#include <string>

#include "platform/core/EnginePart.h"

struct GameServicesState : EnginePart<GameServicesState> {
  // Custom_Android_Rating
  int32_t ActiveRating = 0;
  int32_t ratingCounter = 0;
  // Custom_ID
  std::string android_Level_LeaderboardID;
  std::string android_Easy_LeaderboardID;  // the same identifier
  std::string android_SocialPageLink;      // app-scheme link to the maker's social page
  std::string pc_SocialPageLink;           // its web address
  std::string android_TwitterLink;
  std::string pc_TwitterLink;
  std::string android_InstaLink;
  std::string pc_InstaLink;
  std::string ios_StoreLink;       // the maker's web site
  std::string android_RatingLink;  // the store's page of this game, from its package name
  // Custom_LeaderBoard
  int32_t androidLoginStatus = 0;  // 1 once a sign-in has succeeded
  bool isAndroidLoggedIN = false;
  // Custom_Marlet_Events
  int32_t marlet_Session_Count = 0;
  float marlet_Game_Time = 0;
  int32_t marlet_Retention_Hours = 0;
  int32_t day_1_retained = 0;
  int32_t day_3_retained = 0;
  int32_t day_7_retained = 0;
  int32_t day_14_retained = 0;
  int32_t day_30_retained = 0;
  int32_t day_60_retained = 0;
  int32_t day_90_retained = 0;
  int32_t day_120_retained = 0;
  int32_t play_9_minute = 0;
  int32_t play_30_minute = 0;
  int32_t play_60_minute = 0;
  int32_t play_80_minute = 0;
  int32_t play_120_minute = 0;
  int32_t play_300_minute = 0;
  int32_t play_600_minute = 0;
  int32_t play_900_minute = 0;
  int32_t play_1200_minute = 0;
  int32_t session_1 = 0;
  int32_t session_10 = 0;
  int32_t session_20 = 0;
  int32_t session_50 = 0;
  int32_t session_100 = 0;
  float temp_start_marlet_Game_Time = 0;
  // Social_Links
  int32_t global_Session_Count = 0;
  int32_t global_gameplay_Count = 0;
  int32_t local_gameplay_Count = 0;
};
