#include <gtest/gtest.h>

#include <string>

#include "config/Test_Manager.h"
#include "economy/Booster_Manager.h"
#include "economy/EconomyGame.h"
#include "economy/Inventory_Manager.h"
#include "economy/Offline_Manager.h"
#include "events/AnalyticsNames.h"
#include "platform/core/Log.h"
#include "platform/ui/Label.h"

namespace names = analytics_names;

namespace {
class OfflineEarningsTest : public EconomyGame {
 protected:
  static Offline_Manager& offline() { return *Offline_Manager::instance; }
  bool windowShown() { return IsShown("Canvas/Offline"); }
  // A first start, then a second one `away` seconds later, run until the window has decided.
  void ComeBackAfter(double away) {
    Launch(2);
    CloseAndReopen(away, 1.5);
  }
};

TEST_F(OfflineEarningsTest, TheValueGrowsWithTheHoursAwayUpToTheCap) {
  Launch();
  const struct {
    float base, power, factor;
    double hours;
    float amount;
  } cases[] = {
      {10, 1, 1, 0, 0},
      {10, 1, 1, 1.0 / 60, 10},
      {10, 1, 1, 0.5, 300},
      {10, 1, 1, 123.0 / 3600, 20},  // 20.5 coins pay 20: whole coins, rounded down
      {10, 1, 1, 0.999, 599},
      {10, 1, 1, 1, 600},
      {10, 1, 1, 5, 600},
      {10, 2, 2, 3, 4800},            // 40 a minute for 2 hours
      {10, 1, 200, 300, 14'400'000},  // never past 120 hours
  };
  for (const auto& c : cases) {
    tuning().OFFLINE_BASE = c.base;
    tuning().OFFLINE_POWER_FACTOR = c.power;
    tuning().local_offline_factor = c.factor;
    offline().timeDifference = static_cast<float>(c.hours * 3600);
    offline().Calculate_Offline_Value();
    EXPECT_EQ(offline().amount, c.amount) << c.hours << " h, factor " << c.factor;
  }
  EXPECT_TRUE(Log::Contains("offline rate 2000 time Diff120"));
}

TEST_F(OfflineEarningsTest, AFirstStartWritesTheTimeAndOpensNoWindow) {
  Launch(2);
  EXPECT_TRUE(Offline_Manager::kOfflineCurrentTime.Exists());
  EXPECT_NEAR(offline().amount, 0, 0.01);
  EXPECT_FALSE(windowShown());
  EXPECT_FALSE(Offline_Manager::isInQueue);
}

TEST_F(OfflineEarningsTest, ADayAwayOpensTheWindowThatCountsUpAndCollectPaysOnce) {
  ComeBackAfter(86400);
  ASSERT_TRUE(windowShown());
  EXPECT_FLOAT_EQ(offline().amount, 600);
  EXPECT_EQ(offline().lbl_double_amount->text, "<sprite=0> 1.20k");
  EXPECT_FALSE(IsShown("Canvas/Offline/Panel/Buttons"));
  Advance(1.6);
  EXPECT_EQ(offline().lbl_amount->text, "<sprite=0>600");
  ASSERT_TRUE(IsShown("Canvas/Offline/Panel/Buttons"));

  EXPECT_EQ(Click("Canvas/Offline/Panel/Buttons/Collect"), "");
  offline().OFFLINEBONUS_collect_Click();  // a second press pays nothing more
  Advance(2);
  EXPECT_FLOAT_EQ(Inventory_Manager::coinCount, 600);
  EXPECT_FALSE(windowShown());

  // The window wrote the time: a start soon after is worth nothing.
  CloseAndReopen(30, 1.5);
  EXPECT_FALSE(windowShown());
}

TEST_F(OfflineEarningsTest, TimePlayedBeforeAWindowClosedWithoutAPauseIsNotPaid) {
  Launch(2);
  WallClock::AdvanceSeconds(2 * 3600);  // two hours of play
  QuitAndReopen(60, 1.5);
  EXPECT_NEAR(offline().amount, 10, 0.5);  // a minute away, give or take the restart's own time
  EXPECT_FALSE(windowShown());
}

TEST_F(OfflineEarningsTest, CollectPaysWholeCoins) {
  ComeBackAfter(120);  // and the restart's own fraction of a second
  ASSERT_TRUE(windowShown());
  Advance(1.6);
  EXPECT_EQ(Click("Canvas/Offline/Panel/Buttons/Collect"), "");
  Advance(2);
  EXPECT_EQ(Inventory_Manager::coinCount, 20);
  CloseAndReopen(1, 0.5);
  EXPECT_EQ(Inventory_Manager::kCoinCount.Get(), 20);
}

// The coins count as earned when the window opens, with the time away spent in the same save:
// wherever a kill falls, the next start holds them exactly once.
TEST_F(OfflineEarningsTest, AKillAnywhereInTheBonusPaysItsCoinsExactlyOnce) {
  const struct {
    const char* moment;
    bool collect;
    double before;  // seconds from the window (or from COLLECT) to the kill
  } cases[] = {{"window open", false, 0.1}, {"coins in flight", true, 0.5}, {"coins landed", true, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.moment);
    ComeBackAfter(86400);
    ASSERT_TRUE(windowShown());
    const std::string anchor = Offline_Manager::kOfflineCurrentTime.Get();
    if (c.collect) {
      Advance(1.6);
      EXPECT_EQ(Click("Canvas/Offline/Panel/Buttons/Collect"), "");
    }
    Advance(c.before);
    KillAndReopen(30, 1.5);
    EXPECT_EQ(Inventory_Manager::coinCount, 600);
    EXPECT_EQ(Offline_Manager::kOfflineCurrentTime.Get(), anchor) << "the window spent the time away";
    EXPECT_FALSE(windowShown());
    KillAndReopen(30, 1.5);
    EXPECT_EQ(Inventory_Manager::coinCount, 600) << "paid once";
    StopEngine();
    EmptyDataFolder();
    StartEngine();
  }
}

// Quitting under a clock set back keeps the later moment: setting the clock forward again pays
// for the same hour only once.
TEST_F(OfflineEarningsTest, MovingTheClockToAndFroPaysNoHourTwice) {
  Launch(2);
  for (int round = 0; round < 3; ++round) {
    CloseAndReopen(3600, 1.5);
    if (round == 0) {
      ASSERT_TRUE(windowShown());
      Advance(1.6);
      EXPECT_EQ(Click("Canvas/Offline/Panel/Buttons/Collect"), "");
      Advance(2);
    }
    EXPECT_EQ(windowShown(), false) << "round " << round;
    CloseAndReopen(-3600, 1.5);
    EXPECT_FALSE(windowShown());
  }
  EXPECT_EQ(Inventory_Manager::coinCount, 600);
}

TEST_F(OfflineEarningsTest, TheDoubleVideoPaysTwiceTheAmount) {
  ComeBackAfter(2 * 3600);
  Advance(1.6);
  sdk->rewardedReady = true;
  EXPECT_EQ(Click("Canvas/Offline/Panel/Buttons/Double"), "");
  EXPECT_EQ(Custom_Advertisment::instance->rewardType, Custom_Advertisment::REWARD_TYPE::OFFLINE_EARN);
  EXPECT_EQ(Services(names::RewardVideo(RewardPlacement::OfflineDouble).attribution),
            std::vector<std::string>{"attribution"});
  FinishVideo(true);
  Advance(2);
  EXPECT_FLOAT_EQ(Inventory_Manager::coinCount, 1200);
  EXPECT_FALSE(windowShown());
}

TEST_F(OfflineEarningsTest, AClockSetBackOrAnUnreadableTimePaysNothingAndTheQueueMovesOn) {
  Launch(2);
  Log::Clear();
  CloseAndReopen(-86400, 1.5);
  EXPECT_EQ(offline().amount, 0);
  EXPECT_FALSE(windowShown());
  EXPECT_FALSE(Offline_Manager::isInQueue);
  EXPECT_EQ(Log::Count("Stored time \"offlineCurrentTime\" lies "), 1u);  // so many seconds, less the restart's own
  EXPECT_TRUE(Log::Contains("s ahead of the clock; it counts as now"));

  CloseAndReopen(86400, 1.5, [] { Offline_Manager::kOfflineCurrentTime.Set("-12x"); });
  EXPECT_EQ(offline().amount, 0);
  EXPECT_FALSE(windowShown());
  EXPECT_EQ(Log::Count("Stored time \"offlineCurrentTime\" is not a time (-12x); it counts as now"), 1u);
}

TEST_F(OfflineEarningsTest, TheQueueShowsTheOfflineWindowFirstAndTheBoosterOfferAfterIt) {
  Launch(2);
  CloseAndReopen(86400, 0);
  tuning().BOOST_POPUP_ENABLED = 1;
  Advance(1.2);
  ASSERT_TRUE(windowShown());
  Advance(5);
  EXPECT_FALSE(IsShown("Canvas/BoosterOffer"));  // waits while the window is open

  offline().Hide_Window();
  Advance(0.4);
  EXPECT_FALSE(IsShown("Canvas/BoosterOffer"));
  Advance(0.1);  // 0.25 s after the close, plus the offer's own 0.2 s
  EXPECT_TRUE(IsShown("Canvas/BoosterOffer"));
  EXPECT_FLOAT_EQ(Inventory_Manager::coinCount, 0);  // closed without collecting
}

TEST_F(OfflineEarningsTest, WithTheFeatureOffTheBoosterOfferIsTheFirstPopup) {
  Launch(2);
  CloseAndReopen(86400, 0);
  // The scene sets the switch before the manager is created; here the queue's flag stands for it.
  offline().IS_FEATURE_ENABLED = false;
  Offline_Manager::isInQueue = false;
  tuning().BOOST_POPUP_ENABLED = 1;
  Advance(0.5);
  EXPECT_FALSE(windowShown());
  EXPECT_TRUE(IsShown("Canvas/BoosterOffer"));
}
}  // namespace

// The developer switch forces the bonus: 255 coins whatever the time away, or none after a day.
TEST_F(OfflineEarningsTest, TheDeveloperSwitchForcesTheBonusOnOrOff) {
  const struct {
    Test_Manager::OFFLINE_TESTMODE mode;
    double away;
    float amount;
    bool window;
  } cases[] = {{Test_Manager::OFFLINE_TESTMODE::MOBILE_FORCED_ON, 60, 255, true},
               {Test_Manager::OFFLINE_TESTMODE::MOBILE_FORCED_OFF, 86400, 0, false}};
  for (const auto& c : cases) {
    Launch(2);
    CloseAndReopen(c.away, 0);
    ASSERT_NE(Test_Manager::instance, nullptr);
    Test_Manager::instance->_OFFLINE_BONUSE_TEST = c.mode;
    Advance(2);
    EXPECT_FLOAT_EQ(offline().amount, c.amount);
    EXPECT_EQ(windowShown(), c.window);
    StopEngine();
    StartEngine();
  }
}
