// PlayerController: interstitial pacing between levels, the rewarded skip of a level and the
// reports of a cleared one.
#include "events/GameEvents.h"
#include "flow/PlayerController.h"
#include "level/Level_Creator.h"
#include "monetisation/Custom_Advertisment.h"
#include "platform/core/Log.h"
#include "services/Custom_ID.h"
#include "services/Custom_LeaderBoard.h"

namespace {
using REWARD_TYPE = Custom_Advertisment::REWARD_TYPE;

bool RewardReady() {
  Custom_Advertisment* ads = Custom_Advertisment::instance;
  return ads && ads->isRewardVideoAvailable(true);
}
}  // namespace

void PlayerController::CheckAds() {
  // The facade owns the pacing rule; the flow offers it the opportunity with the level reached.
  const Level_Creator* lc = Level_Creator::instance;
  if (Custom_Advertisment* ads = Custom_Advertisment::instance)
    ads->CheckAds(lc ? lc->progress.CurrentLevel : 1);
  else
    ++Custom_Advertisment::ad_counter;
}

void PlayerController::SkipLevel() {
  if (RewardReady()) {
    Custom_Advertisment::instance->Show_Reward_Video(REWARD_TYPE::CONTINUE);
    GameEvents::Publish(RewardVideoShown{RewardPlacement::LevelSkip});
    return;
  }
  StopSequence(skipWait);
  skipWait = StartSequence(*this, Custom_Advertisment::WaitForRewardVideo(true, [this] { SkipLevel(); }));
}

void PlayerController::Sucessfull_video() {
  const Custom_Advertisment* ads = Custom_Advertisment::instance;
  if (ads && ads->rewardType == REWARD_TYPE::CONTINUE) LevelFinished(true);
}

void PlayerController::ReportLevelCleared(int level) {
  GameEvents::Publish(LevelCleared{level});
  // Scores are the level reached in the NORMAL world; test levels and other worlds post none.
  const Level_Creator* lc = Level_Creator::instance;
  if (!lc || lc->worldtype != LevelCatalogue::_WORLDTYPE::NORMAL || lc->progress.TestLevelApplied != 0) return;
  if (auto* board = Custom_LeaderBoard::_instance)
    board->PostScore(Custom_ID::GetLevelLeaderBoardName(), lc->progress.CurrentLevel);
}
