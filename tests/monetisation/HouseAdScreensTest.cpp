#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/AutomationDriver.h"
#include "monetisation/Custom_Advertisment.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/HouseAdNetwork.h"
#include "scene/GameScene.h"
#include "support/HeadlessFixture.h"

using nlohmann::json;

// The game with its house ads, driven as QA drives it: a rewarded video plays on its overlay,
// its close button comes at the end, and the reward is paid then and once.
TEST_F(HeadlessFixture, HouseVideoPaysThroughItsOverlayAndTheDriverSwitchesFill) {
  HouseAdSettings s;
  s.videoSeconds = 3;
  AdNetwork::Install(std::make_unique<HouseAdNetwork>(s));
  GameScene::Build(scene());
  AutomationDriver driver(*engine);
  auto run = [&](const json& cmd) { return json::parse(driver.Execute(cmd.dump())); };
  int paid = 0;
  auto listener = Custom_Advertisment::a_onRewardVideoComplete->Subscribe([&] { ++paid; });
  Advance(3);
  Custom_Advertisment& ads = *Custom_Advertisment::instance;
  ASSERT_TRUE(ads.isRewardVideoAvailable(true));
  ads.Show_Reward_Video(Custom_Advertisment::REWARD_TYPE::CONTINUE);
  Advance(0.1);
  EXPECT_EQ(run({{"cmd", "find"}, {"path", "AdCanvas/Video"}})["active"], true);
  EXPECT_EQ(run({{"cmd", "click"}, {"path", "AdCanvas/Video/Close"}})["ok"], false);
  Advance(3);
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(run({{"cmd", "click"}, {"path", "AdCanvas/Video/Close"}})["ok"], true);
  Advance(0.1);
  EXPECT_EQ(run({{"cmd", "find"}, {"path", "AdCanvas/Video"}})["active"], false);
  EXPECT_FALSE(Custom_Advertisment::isAdPlaying);
  EXPECT_EQ(paid, 1);

  Advance(1.5);  // the video asked for again after the close has loaded
  EXPECT_TRUE(ads.isRewardVideoAvailable(true));
  EXPECT_EQ(run({{"cmd", "ads"}, {"rewarded", false}})["ok"], true);
  EXPECT_FALSE(ads.isRewardVideoAvailable(true));
  Advance(20);
  EXPECT_FALSE(ads.isRewardVideoAvailable(true));
  EXPECT_EQ(run({{"cmd", "ads"}, {"rewarded", true}, {"interstitial", true}})["ok"], true);
  Advance(10);
  EXPECT_TRUE(ads.isRewardVideoAvailable(true));
  EXPECT_TRUE(ads.isInterstitialAvailable());
  EXPECT_EQ(run({{"cmd", "ads"}, {"rewarded", 1}})["ok"], false);
}
