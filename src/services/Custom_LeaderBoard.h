#pragma once
// The game-services side of the game: the player's sign-in and the level scores. Once a sign-in
// has succeeded it is tried again at every start (0.5 s after creation, when the device has any
// network); a player who never signed in is first asked when opening the leaderboard.
#include <cstdint>
#include <string>

#include "platform/core/SceneSingleton.h"
#include "platform/core/StateField.h"
#include "platform/storage/SettingKey.h"
#include "services/GameServicesState.h"

class Custom_LeaderBoard : public SceneSingleton<Custom_LeaderBoard> {
 public:
  static constexpr Custom_LeaderBoard*& _instance = instance;  // the slot under its older spelling
  static constexpr StateField<&GameServicesState::androidLoginStatus> androidLoginStatus{};
  static constexpr StateField<&GameServicesState::isAndroidLoggedIN> isAndroidLoggedIN{};

  static inline const SettingKey<int32_t> kLoginStatus{"androidLoginStatus", SettingStore::Plain, 0};
  static constexpr float kSignInDelay = 0.5f;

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
