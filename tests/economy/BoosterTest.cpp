/*
 * Checks the booster that enlarges the scooper for a time: buying it with a rewarded video, its
 * countdown and labels, and what becomes of the time left across pauses, restarts and clock
 * changes. Buy goes through the manager's click and the ad callbacks; time then passes either as
 * played frames, with Advance, or as time away, by moving the wall clock. A restart builds a new
 * engine and scene, so the tests keep plain numbers across it and fetch the manager and booster
 * again.
 */
#include <gtest/gtest.h>

#include "control/WiperController.h"
#include "economy/Booster_Manager.h"
#include "economy/EconomyGame.h"
#include "economy/Offline_Manager.h"
#include "events/AnalyticsNames.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/ui/Label.h"

namespace names = analytics_names;

namespace {
// Real seconds that pass while a game stops and starts again on a busy machine.
constexpr double kClockSlack = 3;

class BoosterTest : public EconomyGame {
 protected:
  static Booster_Manager& manager() { return *Booster_Manager::instance; }
  static BOOSTER& booster() { return manager().boosters.at(0); }
  static bool scooperBoosted() { return WiperController::instance->isBoosterActive; }
  static float scooperScale() { return WiperController::instance->transform().localScale().x; }
  // Buys the first booster with a rewarded video, as the offer's WATCH button does.
  void Buy() {
    // The ad must be ready before the click; without one the offer waits and ends in a message
    // instead of a video.
    sdk->rewardedReady = true;
    manager().Booster_Click(0);
    FinishVideo(true);
  }
};

TEST_F(BoosterTest, AFreshInstallShowsTheLengthAndABoughtBoosterCountsDownAndGrowsTheScooper) {
  Launch();
  EXPECT_FALSE(booster().isTicking);
  EXPECT_EQ(booster().remainingDuration, 0);  // the stored -1 of a fresh install is held at 0
  EXPECT_EQ(booster().timer_LBL->text, "5mins");
  EXPECT_EQ(booster().popupMessage->text, "DOUBLE THE SIZE OF YOUR SCOOPER FOR 5 MINUTES");
  const float normal = scooperScale();

  Buy();
  // The booster's event has a different name for each service, so each name is found with one
  // service only.
  EXPECT_EQ(Services(names::RewardVideo(RewardPlacement::Booster).attribution),
            std::vector<std::string>{"attribution"});
  EXPECT_EQ(Services(names::RewardVideo(RewardPlacement::Booster).app), std::vector<std::string>{"appAnalytics"});
  // A purchase gives one second more than five minutes. The text drops fractions, so after the
  // first frame 301 - 1/60, about 300.98, still reads 05:00 and not 04:59.
  EXPECT_FLOAT_EQ(booster().remainingDuration, 301);
  EXPECT_TRUE(booster().isTicking);
  EXPECT_TRUE(IsOn("Canvas/Gameplay/BoosterTimer"));
  Frames(1);
  EXPECT_EQ(booster().timer_LBL->text, "05:00");
  EXPECT_EQ(booster().timer_LBL_2->text, "05:00");
  Advance(2);
  EXPECT_TRUE(scooperBoosted());
  EXPECT_GT(scooperScale(), normal);

  // A second video while 100 s remain adds to what is left.
  booster().remainingDuration = 100;
  Buy();
  // The purchase adds its full 301 s to the 100 s left instead of replacing them.
  EXPECT_FLOAT_EQ(booster().remainingDuration, 401);

  // One second longer than the 401 s left, so the booster ends within this step. The scooper's
  // size is compared 1.5 s later, when it has had time to return to normal.
  Advance(402);
  EXPECT_FALSE(booster().isTicking);
  EXPECT_FALSE(scooperBoosted());
  EXPECT_EQ(booster().timer_LBL->text, "5mins");
  EXPECT_FLOAT_EQ(booster().timer_LBL->color.a, 0.5f);
  EXPECT_FALSE(IsOn("Canvas/Gameplay/BoosterTimer"));
  Advance(1.5);
  EXPECT_FLOAT_EQ(scooperScale(), normal);
}

TEST_F(BoosterTest, TheCountdownStandsStillWhileAVideoPlays) {
  Launch();
  Buy();
  Frames(1);
  const float left = booster().remainingDuration;
  sdk->rewardedReady = true;
  // This video belongs to another offer and is never finished, so it is still open for the whole
  // five seconds.
  Custom_Advertisment::instance->Show_Reward_Video(Custom_Advertisment::REWARD_TYPE::COINEARN);
  Advance(5);
  EXPECT_FLOAT_EQ(booster().remainingDuration, left);
}

TEST_F(BoosterTest, TheCountdownShowsHoursFromAnHourOn) {
  // Fractions are dropped, not rounded: 59.9 gives 00:59 and 7199.5 gives 01:59:59. The hours
  // field appears from exactly 3600 s.
  const struct {
    float seconds;
    const char* text;
  } cases[] = {{300.9f, "05:00"},      {59.9f, "00:59"},      {0.4f, "00:00"},
               {7200.98f, "02:00:00"}, {7199.5f, "01:59:59"}, {3600, "01:00:00"}};
  for (const auto& c : cases) EXPECT_EQ(Booster_Manager::CountdownText(c.seconds), c.text) << c.seconds;
}

TEST_F(BoosterTest, ABoosterKeepsRunningWhileTheGameIsClosed) {
  Launch();
  Buy();
  Advance(1);
  const float left = booster().remainingDuration;

  // About 300 s remain here, so 150 s away leaves about 150. The 200 s further down are more than
  // that, and the remainder is held at 0 instead of going negative.
  CloseAndReopen(150);
  EXPECT_NEAR(booster().remainingDuration, left - 150, kClockSlack);
  EXPECT_TRUE(booster().isTicking);
  EXPECT_TRUE(scooperBoosted());
  EXPECT_NEAR(manager().timeDifference, 150, kClockSlack);
  Frames(1);
  // Compared with text made from the current value, because the exact second depends on how long
  // the restart took.
  EXPECT_EQ(booster().timer_LBL->text, Booster_Manager::CountdownText(booster().remainingDuration));

  // The rest runs out while the game is closed again: it starts idle, the scooper normal.
  CloseAndReopen(200);
  EXPECT_EQ(booster().remainingDuration, 0);
  EXPECT_FALSE(booster().isTicking);
  EXPECT_FALSE(scooperBoosted());
  EXPECT_EQ(booster().timer_LBL->text, "5mins");
}

TEST_F(BoosterTest, ABoosterBoughtSurvivesAWindowClosedWithoutAPause) {
  Launch();
  Buy();
  Advance(1);
  const float left = booster().remainingDuration;
  QuitAndReopen(100);
  EXPECT_NEAR(booster().remainingDuration, left - 100, kClockSlack);
  EXPECT_TRUE(booster().isTicking);
}

TEST_F(BoosterTest, APauseAndResumeTakesTheTimeAwayOffAndOneSecondLeftDoesNotRestart) {
  Launch();
  Buy();
  Frames(1);
  booster().remainingDuration = 200;
  engine->Pause(true);
  WallClock::AdvanceSeconds(150);
  engine->Pause(false);
  EXPECT_NEAR(booster().remainingDuration, 50, kClockSlack);
  EXPECT_TRUE(booster().isTicking);

  // Sixty seconds outlast the 50 or so left, slack included, so the next part starts with an idle
  // booster.
  Advance(60);
  ASSERT_FALSE(booster().isTicking);
  booster().remainingDuration = 11;  // comes back with 1 s left, or a hair under
  engine->Pause(true);
  WallClock::AdvanceSeconds(10);
  engine->Pause(false);
  EXPECT_NEAR(booster().remainingDuration, 1, 0.1);  // just under: real time passes meanwhile
  // Time away comes off an idle booster's remainder too, 11 - 10 = 1, but a remainder of one
  // second or less does not start it ticking.
  EXPECT_FALSE(booster().isTicking);
}

TEST_F(BoosterTest, AClockSetBackOrAnUnreadableTimeTakesNothingOffAndLogsOnce) {
  Launch();
  Buy();
  Advance(1);
  const float left = booster().remainingDuration;

  Log::Clear();
  // The stored time now lies about an hour ahead of the clock. Counting it as now makes the
  // difference 0, so the booster neither loses time nor gains the hour.
  CloseAndReopen(-3600);
  EXPECT_NEAR(booster().remainingDuration, left, kClockSlack);
  EXPECT_EQ(manager().timeDifference, 0);
  EXPECT_EQ(Log::Count("Stored time \"boosterCurrentTime\" lies "), 1u);  // so many seconds, less the restart's own
  EXPECT_TRUE(Log::Contains("s ahead of the clock; it counts as now"));

  engine->Pause(true);
  // Set between pause and resume: the pause stores the time itself and would overwrite an earlier
  // value, and the resume is what reads it.
  Booster_Manager::kBoosterCurrentTime.Set("yesterday");
  engine->Pause(false);
  EXPECT_NEAR(booster().remainingDuration, left, kClockSlack);
  EXPECT_EQ(Log::Count("Stored time \"boosterCurrentTime\" is not a time (yesterday); it counts as now"), 1u);
  EXPECT_TRUE(booster().isTicking);
}

TEST_F(BoosterTest, TheOfferOpensAtStartOnlyWhenEnabledAndNoBoosterRuns) {
  Launch(3);
  EXPECT_FALSE(IsShown("Canvas/BoosterOffer"));  // the shipped record has the offer off
  EXPECT_FALSE(Booster_Manager::isInQueue);

  // The new scene runs for 0 seconds, so the switch can be set before the offer decides whether to
  // open. Each restart needs it set again.
  CloseAndReopen(1, 0);
  tuning().BOOST_POPUP_ENABLED = 1;
  Advance(3);
  EXPECT_TRUE(IsShown("Canvas/BoosterOffer"));

  // A running booster is not offered again; its badges show that it runs.
  Buy();
  Advance(1);
  EXPECT_FALSE(IsShown("Canvas/BoosterOffer"));  // the grant closes the offer
  CloseAndReopen(1, 0);
  tuning().BOOST_POPUP_ENABLED = 1;
  Advance(3);
  EXPECT_FALSE(IsShown("Canvas/BoosterOffer"));
  EXPECT_TRUE(IsShown("Canvas/MainMenu/Booster/Running"));
}

TEST_F(BoosterTest, WithoutAVideoTheOfferWaitsThenSaysSoAndAVideoWithoutRewardGivesNothing) {
  Launch();
  manager().Booster_Click(0);
  // Half a second past the longest wait for a video, so the offer has given up by then.
  Advance(Custom_Advertisment::RewardWaitDuration + 0.5);
  DismissNoVideoMessage();
  EXPECT_FALSE(booster().isTicking);

  sdk->rewardedReady = true;
  manager().Booster_Click(0);
  FinishVideo(false);
  EXPECT_FALSE(booster().isTicking);
  // A reward for another offer is not this booster's.
  Custom_Advertisment::instance->Show_Reward_Video(Custom_Advertisment::REWARD_TYPE::COINEARN);
  FinishVideo(true);
  EXPECT_FALSE(booster().isTicking);
}
}  // namespace
