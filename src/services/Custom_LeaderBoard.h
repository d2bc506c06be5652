#pragma once
// The game-services side of the game: the player's sign-in and the level scores. Once a sign-in
// has succeeded it is tried again at every start (0.5 s after creation, when the device has any
// network); a player who never signed in is first asked when opening the leaderboard.
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/storage/SettingKey.h"

class Custom_LeaderBoard : public Component {
 public:
  static inline Custom_LeaderBoard* _instance = nullptr;
  static inline int32_t androidLoginStatus = 0;  // 1 once a sign-in has succeeded
  static inline bool isAndroidLoggedIN = false;

  static inline const SettingKey<int32_t> kLoginStatus{"androidLoginStatus", SettingStore::Plain, 0};
  static constexpr float kSignInDelay = 0.5f;

  ~Custom_LeaderBoard() override;
  void Awake() override;

  // Signed in: opens the leaderboard screen; otherwise starts a sign-in and shows nothing.
  void ShowLeaderBoard();
  // Signed in and with any network: reports `Score` to the leaderboard; the outcome is ignored.
  void PostScore(const std::string& leaderboardID, int32_t Score);
  void ReadData();
  void WriteData();
  void AuthenticatePlayer() {}
  void ProcessAuthentication() {}
  void LoadFriends() {}
  void showAchievements() {}
  void PostAchievement() {}

 private:
  void SignIn();
};
