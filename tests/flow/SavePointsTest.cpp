// The moments at which the game promises that what happened is saved: a game killed in the next
// instant (no pause, no quit, no final flush) finds it in its data folder when it starts again.
#include <gtest/gtest.h>

#include "control/GameData.h"
#include "economy/Booster_Manager.h"
#include "economy/Coin_Earn_Manager.h"
#include "economy/EarnedCoins.h"
#include "economy/EconomyGame.h"
#include "economy/Inventory_Manager.h"
#include "economy/Offline_Manager.h"
#include "flow/FillProgress.h"
#include "level/LevelProgress.h"
#include "level/Level_Creator.h"
#include "store/Character_cls_New.h"
#include "store/Characters_cls.h"
#include "store/Gift_Manager.h"

namespace {
class SavePointsTest : public EconomyGame {
 protected:
  static constexpr int kCoins500 = 2;  // the carousel's character for 500 coins
  static constexpr int kGift = 11;     // the first retention gift's character
  void TearDown() override {
    GameData::isStarted = false;
    EconomyGame::TearDown();
  }
  // The engine is killed and a new one opens the data folder; nothing runs yet, so what the
  // settings hold is what the folder held.
  void KillAndOpen() {
    KillEngine();
    StartEngine();
  }
  void Tap() {
    Press(540, 960);
    Frames(1);
    Release(540, 960);
    Frames(1);
  }
  // Plays the first board to the frame in which the level counts as won.
  void WinTheFirstLevel() {
    Launch(1);
    Tap();
    ASSERT_TRUE(GameData::isStarted);
    Level_Creator& lc = *Level_Creator::instance;
    for (int i = 0; i < lc.board.requireCounter; ++i) FillProgress::instance->UpdatePaintedCounter(1);
    Advance(1.1);
    for (int tap = 0; tap < 10 && FillProgress::instance->isBreakMode; ++tap) {
      Tap();
      Advance(0.2);
    }
    while (!FillProgress::instance->isBreakFinished) Frames(1);
  }
};

TEST_F(SavePointsTest, AWonLevelIsSavedWithItsCoinsInTheFrameItIsWon) {
  WinTheFirstLevel();
  const float reward = Coin_Earn_Manager::instance->amount;
  ASSERT_GE(reward, 1);
  ASSERT_EQ(Inventory_Manager::coinCount, 0) << "the coins have not landed yet";
  KillAndOpen();
  EXPECT_EQ(LevelProgress::kCurrentLevel.Get(), 2);
  EXPECT_EQ(EarnedCoins::kPendingCoins.Get(), reward);

  // The next start pays what is owed: the balance holds it and nothing is owed any more.
  Launch(0.5);
  EXPECT_EQ(Inventory_Manager::coinCount, reward);
  KillAndOpen();
  EXPECT_EQ(Inventory_Manager::kCoinCount.Get(), reward);
  EXPECT_EQ(EarnedCoins::kPendingCoins.Get(), 0);
}

TEST_F(SavePointsTest, TheRewardIsSavedInTheFrameItLands) {
  WinTheFirstLevel();
  Advance(3.3);
  ASSERT_GT(Inventory_Manager::coinCount, 0);
  const float paid = Inventory_Manager::coinCount;
  KillAndOpen();
  EXPECT_EQ(Inventory_Manager::kCoinCount.Get(), paid);
  EXPECT_EQ(EarnedCoins::kPendingCoins.Get(), 0);
}

TEST_F(SavePointsTest, TheOfflineWindowSpendsTheTimeAwayInTheFrameItOpens) {
  Launch(2);
  CloseAndReopen(86400, 1.5);
  ASSERT_TRUE(IsShown("Canvas/Offline"));
  KillAndReopen(60, 1.5);
  EXPECT_NEAR(Offline_Manager::instance->timeDifference, 60, 3) << "time away counts from the window";
  EXPECT_FALSE(IsShown("Canvas/Offline"));
  EXPECT_EQ(Inventory_Manager::coinCount, 600);
}

TEST_F(SavePointsTest, APurchaseIsSavedInTheFrameItIsPaid) {
  Launch(1);
  Inventory_Manager::coinCount = 600;
  Characters_cls& carousel = *Characters_cls::instance;
  carousel.Character_Window_Click(false);
  carousel.CentreOn(kCoins500);
  Frames(2);
  carousel.Coin_Click();
  ASSERT_EQ(carousel.ScS[kCoins500], 1);
  Frames(1);
  KillAndOpen();
  EXPECT_EQ(Character_cls_New::kScS.At(kCoins500).Get(), 1);
  EXPECT_EQ(Inventory_Manager::kCoinCount.Get(), 100);
}

TEST_F(SavePointsTest, ATakenGiftIsSavedWithItsCharacter) {
  Launch(1.5);
  CloseAndReopen(30 * 3600, 1.5);
  ASSERT_TRUE(Gift_Manager::instance->gift_Button->activeSelf());
  Gift_Manager::instance->GiftClick();
  Advance(1);
  KillAndOpen();
  EXPECT_EQ(Gift_Manager::kTakenStatus.At(0).Get(), 1);
  EXPECT_EQ(Character_cls_New::kScS.At(kGift).Get(), 1);
}

TEST_F(SavePointsTest, AGrantedBoosterIsSavedInTheFrameItIsGranted) {
  Launch(1);
  Booster_Manager& boosters = *Booster_Manager::instance;
  sdk->rewardedReady = true;
  boosters.Booster_Click(0);
  FinishVideo(true);
  const float granted = boosters.boosters[0].DURATION + 1;
  ASSERT_TRUE(boosters.boosters[0].isTicking);
  Frames(1);
  KillAndOpen();
  EXPECT_NEAR(Booster_Manager::kRemainingDuration.At(0).Get(), granted, 0.1);
  Launch(0.5);
  EXPECT_TRUE(Booster_Manager::instance->boosters[0].isTicking) << "still running at the next start";
}
}  // namespace
