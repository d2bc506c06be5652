/*
 * Signs the player in to the game services, opens the leaderboard and reports scores. Two flags
 * steer this: androidLoginStatus is stored and remembers an earlier success, while
 * isAndroidLoggedIN holds the result of the latest attempt and gates the leaderboard and the
 * scores.
 */
#include "services/Custom_LeaderBoard.h"

#include "platform/animation/Sequence.h"
#include "platform/core/Log.h"
#include "platform/services/GameServices.h"
#include "platform/services/NetworkStatus.h"
#include "services/Custom_ID.h"

void Custom_LeaderBoard::Awake() {
  isAndroidLoggedIN = false;  // a new run starts signed out
  EXPOSE_READONLY(androidLoginStatus);
  EXPOSE_READONLY(isAndroidLoggedIN);
  // Has to come before the test below, which needs the stored status.
  ReadData();
  GameServices::Activate();
  if (androidLoginStatus == 1)
    InvokeAfter(*this, kSignInDelay, [this] {
      // The network is checked when the delay ends, not when it is set.
      if (NetworkStatus::IsReachable()) SignIn();
    });
}

void Custom_LeaderBoard::SignIn() {
  GameServices::Authenticate([](bool success) {
    isAndroidLoggedIN = success;
    // A failure leaves the stored status alone, so a player who signed in before is still tried at
    // the next start.
    if (!success) {
      Log::Info("Login failed");
      return;
    }
    androidLoginStatus = 1;
    kLoginStatus.Set(androidLoginStatus);
    Log::Info("Login sucess");
  });
}

void Custom_LeaderBoard::ShowLeaderBoard() {
  if (isAndroidLoggedIN)
    GameServices::ShowLeaderboardUI(Custom_ID::GetLevelLeaderBoardName());
  else
    SignIn();
}

void Custom_LeaderBoard::PostScore(const std::string& leaderboardID, int32_t Score) {
  if (!NetworkStatus::IsReachable() || !isAndroidLoggedIN) return;
  GameServices::ReportScore(leaderboardID, static_cast<int64_t>(Score), [](bool) {});
}

void Custom_LeaderBoard::ReadData() { androidLoginStatus = kLoginStatus.Get(); }
void Custom_LeaderBoard::WriteData() { kLoginStatus.Set(androidLoginStatus); }
