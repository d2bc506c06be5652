#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/Coin_Earn_Manager.h"
#include "economy/Inventory_Manager.h"
#include "events/AnalyticsNames.h"
#include "flow/FillProgress.h"
#include "monetisation/Custom_Advertisment.h"
#include "platform/core/GameObject.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/Analytics.h"
#include "platform/services/RecordingAdNetwork.h"
#include "platform/services/RecordingAnalytics.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/Label.h"
#include "platform/ui/NativePopups.h"
#include "presentation/Coin_Beizer.h"
#include "scene/GameScene.h"
#include "support/HeadlessFixture.h"
#include "ui/Kel_Events.h"

namespace names = analytics_names;

using REWARD_TYPE = Custom_Advertisment::REWARD_TYPE;

namespace {
// The whole game over a recording ad network and recording analytics; the next-level link
// counts how often the window moved the game on.
class RewardWindowTest : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    recorded = &RecordAnalytics();
    sdk = &RecordAds();
  }
  void TearDown() override {
    Analytics::Install(nullptr);
    HeadlessFixture::TearDown();
  }
  void Build() {
    GameScene::Build(scene());
    Frames(1);
    reward().nextLevel = [this] { ++nextLevels; };
  }
  Coin_Earn_Manager& reward() { return *Coin_Earn_Manager::instance; }
  // Opens the window for a level in which `coins` were picked up.
  void Win(float coins) {
    reward().Reset();
    reward().amount = coins;
    reward().ShowWindow();
  }
  bool videoIconShown() { return reward().double_Video_Icon->activeSelf(); }
  float balance() { return Inventory_Manager::coinCount; }
  std::vector<std::string> Events(const std::string& name) {
    std::vector<std::string> out;
    for (const auto& e : recorded->events)
      if (e.name == name) out.push_back(e.service);
    return out;
  }

  RecordingAnalytics* recorded = nullptr;
  RecordingAdNetwork* sdk = nullptr;
  int nextLevels = 0;
};

TEST_F(RewardWindowTest, TheWindowCountsUpAndPaysThreeSecondsAfterItOpens) {
  Build();
  Win(0);  // no coin picked up still pays one
  EXPECT_TRUE(reward().window->gameObject().activeSelf());
  EXPECT_EQ(reward().amount, 1);
  EXPECT_EQ(reward().lbl_amount->text, "0");
  EXPECT_EQ(reward().lbl_double_amount->text, "<sprite=0> 0");
  EXPECT_TRUE(reward().levelSucessfull->activeSelf());
  EXPECT_FALSE(reward().levelFailed->activeSelf());
  Advance(1.85);
  EXPECT_EQ(reward().lbl_amount->text, "1");
  EXPECT_EQ(reward().lbl_double_amount->text, "<sprite=0> 2");
  EXPECT_GT(reward().coinBeizer->busyCount(), 0);  // the burst has started
  Advance(1.3);
  EXPECT_EQ(balance(), 0);
  Advance(0.1);
  EXPECT_EQ(balance(), 1);

  // A won level opens the window through the fill counter's completion.
  reward().Reset();
  reward().amount = 12;
  FillProgress::instance->links.ShowReward(12);
  EXPECT_EQ(reward().levelSucessfull->GetComponent<Label>()->text, "LEVEL 12\nCompleted");
  Advance(3.3);
  EXPECT_EQ(balance(), 13);
}

// The first double of an install is free; it is stored, and every later one needs a video.
TEST_F(RewardWindowTest, TheFirstDoubleIsFreeAndLaterOnesAskForAVideo) {
  Build();
  Win(5);
  EXPECT_FALSE(videoIconShown());
  Advance(3.3);
  ASSERT_EQ(balance(), 5);
  reward().COINEARN_Double_Collect_Click();
  EXPECT_EQ(StoredSettings::GetInt("TotalEarnCounter"), 1);
  EXPECT_EQ(sdk->Count("ShowRewardedAd"), 0u);
  reward().COINEARN_Double_Collect_Click();  // once granted, the button does nothing
  // Double count-up from 1 s to 1.8 s, paid 1.4 s later, next level 2 s after the count-up.
  Advance(1.5);
  EXPECT_EQ(reward().lbl_amount->text, "8");
  Advance(1.6);
  EXPECT_EQ(balance(), 5);
  Advance(0.15);
  EXPECT_EQ(balance(), 10);
  EXPECT_EQ(nextLevels, 0);
  Advance(0.6);
  EXPECT_EQ(nextLevels, 1);
  EXPECT_EQ(StoredSettings::GetInt("TotalEarnCounter"), 1);
  Advance(0.7);  // closed 0.45 s after moving on, with its closing animation
  EXPECT_FALSE(reward().window->gameObject().activeSelf());

  sdk->rewardedReady = true;
  Win(3);
  EXPECT_TRUE(videoIconShown());
  reward().COINEARN_Double_Collect_Click();
  EXPECT_EQ(sdk->Count("ShowRewardedAd"), 1u);
  EXPECT_EQ(Custom_Advertisment::instance->rewardType, REWARD_TYPE::GAMEOVER_COIN_EARN);
  EXPECT_EQ(Events(names::RewardVideo(RewardPlacement::DoubleCoins).attribution),
            (std::vector<std::string>{"attribution", "appAnalytics"}));
  EXPECT_FALSE(reward().isDoubleDone);
  Custom_Advertisment::a_onRewardVideoInComplete->Invoke();  // no reward: nothing changes
  EXPECT_FALSE(reward().isDoubleDone);
  reward().COINEARN_Double_Collect_Click();  // and the player may ask again
  EXPECT_EQ(sdk->Count("ShowRewardedAd"), 2u);
  Custom_Advertisment::a_onRewardVideoComplete->Invoke();
  EXPECT_TRUE(reward().isDoubleDone);
  Custom_Advertisment::a_onRewardVideoComplete->Invoke();  // a second report pays nothing more
  Advance(6);
  EXPECT_EQ(balance(), 16);
  EXPECT_EQ(nextLevels, 2);
}

// A completed video asked for by someone else does not double the reward.
TEST_F(RewardWindowTest, AnotherRewardsVideoDoesNotDouble) {
  Build();
  Win(4);
  Custom_Advertisment::instance->rewardType = REWARD_TYPE::BOOSTERS;
  Custom_Advertisment::a_onRewardVideoComplete->Invoke();
  EXPECT_FALSE(reward().isDoubleDone);
  Advance(7);
  EXPECT_EQ(balance(), 4);
}

// No video ready: a busy indicator while the game keeps asking, then either the request or,
// once the wait runs out, the apology with one button.
TEST_F(RewardWindowTest, WithoutAVideoTheWindowWaitsThenApologises) {
  Coin_Earn_Manager::kTotalEarnCounter.Set(1);
  Build();
  Win(2);
  Custom_Advertisment::RewardWaitDuration = 3;
  reward().COINEARN_Double_Collect_Click();
  EXPECT_TRUE(NativePopups::isBusyShown());
  Advance(1);
  sdk->rewardedReady = true;
  Advance(0.1);
  EXPECT_FALSE(NativePopups::isBusyShown());
  EXPECT_EQ(sdk->Count("ShowRewardedAd"), 1u);

  sdk->rewardedReady = false;
  reward().COINEARN_Double_Collect_Click();
  EXPECT_TRUE(NativePopups::isBusyShown());
  Advance(2.9);
  EXPECT_FALSE(NativePopups::isMessageBoxShown());
  Advance(0.2);
  DismissNoVideoMessage();
  EXPECT_FALSE(NativePopups::isModal());
  EXPECT_EQ(sdk->Count("ShowRewardedAd"), 1u);
  reward().COINEARN_collect_Click();  // collecting still works
  EXPECT_EQ(nextLevels, 1);
}

// Collecting before the payment has fired moves on at once; the next board's reset does not
// take the coins away from the window that earned them, nor does a pending double move on again.
TEST_F(RewardWindowTest, CollectingEarlyStillPaysTheWindowsCoins) {
  Build();
  Win(7);
  Advance(0.5);
  reward().COINEARN_collect_Click();
  EXPECT_EQ(nextLevels, 1);
  reward().Reset();
  Advance(0.7);
  EXPECT_FALSE(reward().window->gameObject().activeSelf());
  Advance(2.3);
  EXPECT_EQ(balance(), 7);

  // Collecting during a double's count-up moves on once: the double's own move on, due later,
  // finds the player on the next board and leaves it alone.
  Win(4);
  Advance(3.3);
  reward().COINEARN_Double_Collect_Click();
  Advance(0.6);
  reward().COINEARN_collect_Click();
  EXPECT_EQ(nextLevels, 2);
  reward().Reset();
  Advance(5);
  EXPECT_EQ(nextLevels, 2);
}

// The reward counts as earned when the window opens (the double's half when it is granted) and
// is stored then; wherever a kill falls, the next start holds every earned coin exactly once.
TEST_F(RewardWindowTest, AKillAnywhereInTheWindowPaysItsCoinsExactlyOnce) {
  const struct {
    const char* moment;
    bool doubled;
    double before;  // seconds from the window to the kill
    float paid;     // what the wallet held when the game was killed
  } cases[] = {
      {"counting up", false, 1.0, 0},   {"coins in flight", false, 3.0, 0},   {"coins landed", false, 3.5, 7},
      {"double granted", true, 0.5, 0}, {"first half landed", true, 3.25, 7}, {"both landed", true, 4, 14},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.moment);
    Build();
    Win(7);
    if (c.doubled) {
      Advance(0.1);
      reward().COINEARN_Double_Collect_Click();  // the install's free double
    }
    Advance(c.before - (c.doubled ? 0.1 : 0));
    ASSERT_EQ(balance(), c.paid);
    KillEngine();
    for (int start = 0; start < 2; ++start) {
      StartEngine();
      Build();
      EXPECT_EQ(balance(), c.doubled ? 14 : 7) << "start " << start;
      KillEngine();
    }
    EmptyDataFolder();
    StartEngine();
  }
}
}  // namespace
