/*
 * Drives the ad facade, its network adapter and the consent component without a real ad network.
 * Tests call the facade or raise the network's callbacks by hand, then read back the calls the
 * recording network noted, the analytics events, and the facade's counters and flags. Loading a
 * full-screen ad needs two things first, an initialised network and a consent value other than 2,
 * so many tests set up both before they act. Consent, timer, counter and playing flags are static,
 * which is why table-driven tests write them again for each case.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "config/XML_CONSTANTS.h"
#include "events/AnalyticsNames.h"
#include "monetisation/Custom_AdNetwork.h"
#include "monetisation/Custom_Advertisment.h"
#include "monetisation/Custom_GDPR.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/Analytics.h"
#include "platform/services/RecordingAdNetwork.h"
#include "platform/services/RecordingAnalytics.h"
#include "scene/AnalyticsObjects.h"
#include "support/HeadlessFixture.h"

namespace names = analytics_names;

using REWARD_TYPE = Custom_Advertisment::REWARD_TYPE;

namespace {
// The facade, the adapter and the consent component over a recording ad network, with the
// analytics adapters recording too. The network has not initialised and consent is undecided.
class AdvertisingTest : public HeadlessFixture {
 protected:
  // Both recorders go in before the scene is built, so whatever the components call while they
  // start is already recorded. The single frame after EndLoad lets them start before a test body
  // runs.
  void SetUp() override {
    HeadlessFixture::SetUp();
    recorded = &RecordAnalytics();
    sdk = &RecordAds();
    scene().BeginLoad();
    AnalyticsObjects::Build(scene());
    auto& tuning = scene().CreateObject("XML_CONSTANTS").AddComponent<XML_CONSTANTS>();
    tuning.projectname = "Test";
    GameObject& ads = scene().CreateObject("Advertisement");
    adapter = &ads.AddComponent<Custom_AdNetwork>();
    // The identifiers contain spaces on purpose. The adapter strips them, so the tests look for
    // "qareward", "qainter" and "qabanner" in the recorded calls.
    adapter->_ID_CONTAINER_ANDROID = {{"QA", "qa key", "qa banner", "qa inter", "qa reward", ""}};
    facade = &ads.AddComponent<Custom_Advertisment>();
    scene().CreateObject("Custom_GDPR").AddComponent<Custom_GDPR>();
    scene().EndLoad();
    Frames(1);
  }
  void TearDown() override {
    Analytics::Install(nullptr);
    HeadlessFixture::TearDown();
  }
  // This is the live record, not a copy, so a test can change a pacing rule between two CheckAds
  // calls.
  CONSTATNS& tuning() { return XML_CONSTANTS::instance->VARIABLE; }
  AdNetworkEvents& network() { return AdNetwork::events(); }
  // The network initialised and the player accepted.
  void Decide() {
    // The flag must be true before the event is raised: the handlers ask for a video during
    // Invoke, and a load is dropped while the network is not initialised. Dialog value 2 makes the
    // consent component settle on flag 1 by itself.
    sdk->initialized = true;
    network().onSdkInitialized.Invoke(2);
  }
  // What the adapters send for an ad network report, attribution first.
  static std::vector<std::string> Reports(AdFormat format, AdAction action) {
    const names::AdReportNames sent = names::AdReport(format, action);
    return {std::string(Analytics::kAttribution) + ":" + sent.attribution,
            std::string(Analytics::kAppAnalytics) + ":" + sent.app};
  }
  // Joins service and name in the order of recording and leaves the parameters out, so comparing
  // the whole list also checks order and catches extra events.
  std::vector<std::string> EventNames() const {
    std::vector<std::string> names;
    for (const auto& e : recorded->events) names.push_back(e.service + ":" + e.name);
    return names;
  }

  // SetUp fills these pointers and the fixture never deletes through them.
  RecordingAnalytics* recorded = nullptr;
  RecordingAdNetwork* sdk = nullptr;
  Custom_AdNetwork* adapter = nullptr;
  Custom_Advertisment* facade = nullptr;
};
}  // namespace

// Uses the plain headless fixture because the sets and the chosen index must be in place before
// EndLoad. The empty second entry and the repeated third one drop out, so four entries become two
// and index 3, which pointed at set2, has to become 1.
TEST_F(HeadlessFixture, IdentifierSetsLoseSpacesAndEmptyOrRepeatedEntries) {
  RecordingAdNetwork* sdk = &RecordAds();
  scene().BeginLoad();
  auto& adapter = scene().CreateObject("Advertisement").AddComponent<Custom_AdNetwork>();
  const ID_CONTAINER set1{"one", " key 1 ", " ban ner ", "inter stitial", " re ward ", ""};
  const ID_CONTAINER set2{"two", "key2", "b2", "i2", "r2", ""};
  adapter._ID_CONTAINER_ANDROID = {set1, {}, set1, set2};
  adapter.activeContainerIndex = 3;
  scene().EndLoad();
  Frames(1);
  EXPECT_EQ(adapter._ACTIVE_ID_CONTAINER.size(), 2u);
  EXPECT_EQ(adapter.activeContainerIndex, 1);  // the chosen set, where it now stands
  EXPECT_EQ(adapter.activeRewardID, "r2");
  EXPECT_EQ(adapter._ACTIVE_ID_CONTAINER[0]._Banner_ID, "banner");
  EXPECT_EQ(adapter._ACTIVE_ID_CONTAINER[0]._Interstitial_ID, "interstitial");
  EXPECT_EQ(adapter._ACTIVE_ID_CONTAINER[0]._RewardVideo_ID, "reward");
  EXPECT_EQ(adapter._ACTIVE_ID_CONTAINER[0].SDK_KEY, " key 1 ");  // the account key as entered
  // Comparing the whole list proves that the key is handed over before Initialize, that it belongs
  // to the chosen set, and that start-up makes no other call.
  EXPECT_EQ(sdk->calls, (std::vector<std::string>{"SetSdkKey key2", "Initialize"}));
  EXPECT_TRUE(Log::Contains("2 empty or repeated sets left out"));
}

TEST_F(AdvertisingTest, LoadsWaitForInitialisationAndADecision) {
  struct Case {
    bool initialised;
    int32_t consent;
    bool loads;
  };
  // Consent 2 means undecided and blocks loading even on a ready network. Both 0 and 1 count as a
  // decision, so either one lets the loads through.
  for (const Case c :
       {Case{false, 2, false}, Case{true, 2, false}, Case{false, 1, false}, Case{true, 1, true}, Case{true, 0, true}}) {
    sdk->calls.clear();
    sdk->initialized = c.initialised;
    Custom_Advertisment::AD_GDPR_FLAG = c.consent;
    adapter->Fetch_Reward_Video();
    adapter->Fetch_Interstitial();
    EXPECT_EQ(sdk->Count("LoadRewardedAd qareward"), c.loads ? 1u : 0u) << c.initialised << c.consent;
    EXPECT_EQ(sdk->Count("LoadInterstitial qainter"), c.loads ? 1u : 0u) << c.initialised << c.consent;
  }
}

TEST_F(AdvertisingTest, OneBannerPerRunAtItsPosition) {
  facade->Load_Banner(Custom_Advertisment::BANNER_POSITION::BOTTOM);
  EXPECT_EQ(sdk->Count("CreateBanner"), 0u);  // undecided
  Custom_Advertisment::AD_GDPR_FLAG = 1;
  // A position outside the enum must be turned away without using up the run's one banner, or the
  // TOP request below would create nothing.
  facade->Load_Banner(static_cast<Custom_Advertisment::BANNER_POSITION>(2));
  EXPECT_EQ(sdk->Count("CreateBanner"), 0u);  // no such position
  // Before initialisation the banner is still created; only show, hide and destroy wait.
  facade->Load_Banner(Custom_Advertisment::BANNER_POSITION::TOP);
  EXPECT_EQ(sdk->Count("CreateBanner qabanner top"), 1u);
  EXPECT_EQ(sdk->bannerColor, Color(0.5f, 0.5f, 0.5f, 1));
  network().onBannerLoaded.Invoke("qabanner");
  EXPECT_TRUE(adapter->isBannerLoaded);
  EXPECT_EQ(sdk->Count("ShowBanner"), 0u);
  sdk->initialized = true;
  facade->Hide_Banner();
  EXPECT_EQ(sdk->Count("DestroyBanner qabanner"), 1u);
  // The earlier banner has been destroyed, yet a new request creates none. The calls are not
  // cleared in this test, so the count of 1 covers the whole run.
  facade->Load_Banner(Custom_Advertisment::BANNER_POSITION::BOTTOM);
  EXPECT_EQ(sdk->Count("CreateBanner"), 1u);
  EXPECT_EQ(EventNames(), Reports(AdFormat::Banner, AdAction::Displayed));
}

TEST_F(AdvertisingTest, InitialisationHandsTheRegionToTheConsentComponent) {
  struct Case {
    int32_t dialog;
    int32_t flagAfter;
    bool europe;
  };
  // Dialog values 0 and 2 end in acceptance. Values 1 and 3 leave consent at 2, and of these 1
  // alone marks the region as Europe.
  for (const Case c : {Case{0, 1, false}, Case{2, 1, false}, Case{1, 2, true}, Case{3, 2, false}}) {
    // Both flags go back to undecided because the previous case may have left them at 1.
    Custom_GDPR::GDPR_FLAG = Custom_Advertisment::AD_GDPR_FLAG = 2;
    Custom_GDPR::isEuropeRegion = false;
    sdk->calls.clear();
    sdk->initialized = true;
    network().onSdkInitialized.Invoke(c.dialog);
    EXPECT_EQ(Custom_GDPR::GDPR_FLAG, c.flagAfter) << c.dialog;
    EXPECT_EQ(Custom_Advertisment::AD_GDPR_FLAG, c.flagAfter) << c.dialog;
    EXPECT_EQ(Custom_GDPR::isEuropeRegion, c.europe) << c.dialog;
    // Accepting loads a video at once (the hand-off and the initialisation each ask once).
    EXPECT_EQ(sdk->Count("LoadRewardedAd"), c.flagAfter == 1 ? 2u : 0u) << c.dialog;
    EXPECT_EQ(sdk->Count("SetHasUserConsent true"), c.flagAfter == 1 ? 1u : 0u) << c.dialog;
  }
  EXPECT_TRUE(Log::Contains("gdpr status 1"));
}

TEST_F(AdvertisingTest, PreloadLoopsAskEveryEightAndTenSeconds) {
  Decide();
  std::vector<double> rewarded, interstitial;
  // Runs 30 seconds at 60 frames a second. Clearing the calls before each frame ties a recorded
  // load to the time of that frame, and also discards the loads that Decide caused.
  for (int frame = 0; frame < 60 * 30; ++frame) {
    sdk->calls.clear();
    Frames(1);
    for (const auto& call : sdk->calls) {
      // Comparing rfind at position 0 with 0 is a starts-with test, so the ad identifier after the
      // call name does not matter.
      if (call.rfind("LoadRewardedAd", 0) == 0) rewarded.push_back(Time::time);
      if (call.rfind("LoadInterstitial", 0) == 0) interstitial.push_back(Time::time);
    }
  }
  // Started one frame in: rewarded at 4, 12, 20, 28; interstitials at 8, 18, 28.
  ASSERT_EQ(rewarded.size(), 4u);
  ASSERT_EQ(interstitial.size(), 3u);
  // The 1/60 is the frame the loops started late, and 0.02 allows slightly more than one frame of
  // error. For i = 2 the expected time is 4 + 16 + 0.017, about 20.017. The next requests would
  // come at 36 and 38 seconds, outside the run.
  for (size_t i = 0; i < rewarded.size(); ++i) EXPECT_NEAR(rewarded[i], 4 + 8.0 * i + 1 / 60.0, 0.02) << i;
  for (size_t i = 0; i < interstitial.size(); ++i) EXPECT_NEAR(interstitial[i], 8 + 10.0 * i + 1 / 60.0, 0.02) << i;
}

// The first two seconds pass with isGamePlaying unset and must add nothing; after the switch,
// three seconds of frames add about three.
TEST_F(AdvertisingTest, PlayTimeCountsOnlyWhileALevelIsPlayed) {
  Advance(2);
  EXPECT_FLOAT_EQ(Custom_Advertisment::ad_timer, 0);
  Custom_Advertisment::isGamePlaying = true;
  Advance(3);
  EXPECT_NEAR(Custom_Advertisment::ad_timer, 3, 0.02);
}

TEST_F(AdvertisingTest, PacingFollowsTheTuningRule) {
  sdk->interstitialReady = true;
  struct Case {
    int32_t type, number;
    float duration;
    int32_t level;
    int32_t counterBefore;
    float timer;
    bool allowed;
    bool shown;
  };
  // The counter goes up before it is compared: with number 1 and counter 0 it becomes 1, reaches
  // the limit and shows. In the "either" rule a counter of 2 becomes 3 and meets number 3 although
  // the timer is only 10. The time limit is inclusive, so 60 shows and 59 does not.
  const Case cases[] = {
      // count rule: levels below the minimum only count
      {0, 2, 60, 1, 0, 0, true, false},
      {0, 2, 60, 4, 3, 0, true, false},
      {0, 2, 60, 5, 4, 0, true, true},
      {0, 2, 60, 5, 0, 0, true, false},
      {0, 0, 60, 5, 0, 0, true, true},
      {0, 1, 60, 5, 0, 0, true, true},
      {0, 1, 60, 5, 0, 0, false, false},  // a rewarded video paid out this level
      // time rule
      {1, 99, 60, 5, 0, 59, true, false},
      {1, 99, 60, 5, 0, 60, true, true},
      // either
      {2, 3, 60, 5, 2, 10, true, true},
      {2, 3, 60, 5, 0, 61, true, true},
      {2, 3, 60, 5, 0, 10, true, false},
      // no rule
      {3, 0, 0, 9, 7, 999, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " level " << c.level << " counter " << c.counterBefore);
    tuning().FREQUENCY_TYPE = c.type;
    tuning().FREQUENCY_NUMBER = c.number;
    tuning().FREQUENCY_DURATION = c.duration;
    tuning().MIN_LEVEL_FOR_AD = 5;
    Custom_Advertisment::ad_counter = c.counterBefore;
    Custom_Advertisment::ad_timer = c.timer;
    facade->isIntersitialAllowed = c.allowed;
    sdk->calls.clear();
    recorded->events.clear();
    EXPECT_EQ(facade->CheckAds(c.level), c.shown);
    EXPECT_EQ(sdk->Count("ShowInterstitial qainter"), c.shown ? 1u : 0u);
    // A refused check still counts, whether the level, the rule or the allowed flag stopped it.
    // Showing an ad starts the count again from 0.
    EXPECT_EQ(Custom_Advertisment::ad_counter, c.shown ? 0 : c.counterBefore + 1);
    if (c.shown) {
      EXPECT_FLOAT_EQ(Custom_Advertisment::ad_timer, 0);
      EXPECT_EQ(EventNames(),
                (std::vector<std::string>{"attribution:VideoIntersitial", "appAnalytics:VideoIntersitial"}));
    }
  }
  // Nothing loaded: nothing shown, the counter still grows.
  sdk->interstitialReady = false;
  // The last case left number 0, minimum level 5 and the allowed flag true, so at level 9 the
  // count rule would pass. The missing ad is the one thing that stops it.
  tuning().FREQUENCY_TYPE = 0;
  Custom_Advertisment::ad_counter = 5;
  EXPECT_FALSE(facade->CheckAds(9));
  EXPECT_EQ(Custom_Advertisment::ad_counter, 6);
}

TEST_F(AdvertisingTest, CompletedVideoReachesEverySubscriberAndPaysOnlyTheRequester) {
  Decide();
  sdk->rewardedReady = true;
  std::vector<std::string> granted;
  // Every subscriber hears the completion, so each must compare rewardType with its own request
  // before it grants anything. Without that check one video would pay both.
  auto booster = Custom_Advertisment::a_onRewardVideoComplete->Subscribe([&] {
    if (Custom_Advertisment::instance->rewardType == REWARD_TYPE::BOOSTERS) granted.push_back("booster");
  });
  auto coins = Custom_Advertisment::a_onRewardVideoComplete->Subscribe([&] {
    if (Custom_Advertisment::instance->rewardType == REWARD_TYPE::GAMEOVER_COIN_EARN) granted.push_back("coins");
  });
  ASSERT_TRUE(facade->isRewardVideoAvailable(false));
  Custom_Advertisment::ad_timer = 10;
  Custom_Advertisment::ad_counter = 0;
  facade->Show_Reward_Video(REWARD_TYPE::GAMEOVER_COIN_EARN);
  EXPECT_TRUE(Custom_Advertisment::isAdPlaying);
  EXPECT_EQ(sdk->Count("ShowRewardedAd qareward"), 1u);
  network().onRewardedDisplayed.Invoke("qareward");
  network().onRewardedReceivedReward.Invoke("qareward", "coins", 1);
  network().onRewardedReceivedReward.Invoke("qareward", "coins", 1);  // never twice for one video
  EXPECT_EQ(granted, std::vector<std::string>{"coins"});
  // Going from 10 to -20 pushes the next interstitial further away under the time rule, and the
  // cleared allowed flag makes CheckAds refuse this level.
  EXPECT_FLOAT_EQ(Custom_Advertisment::ad_timer, -20);
  EXPECT_EQ(Custom_Advertisment::ad_counter, 0);
  EXPECT_FALSE(facade->isIntersitialAllowed);
  EXPECT_TRUE(Custom_Advertisment::isAdPlaying);  // until the video closes
  sdk->calls.clear();
  network().onRewardedHidden.Invoke("qareward");
  EXPECT_FALSE(Custom_Advertisment::isAdPlaying);
  // The two waits bracket the reload: nothing yet 0.1 seconds after the close, one request by
  // 0.25.
  Advance(0.1);
  EXPECT_EQ(sdk->Count("LoadRewardedAd"), 0u);
  Advance(0.15);
  EXPECT_EQ(sdk->Count("LoadRewardedAd"), 1u);  // a fresh one after the close
  EXPECT_EQ(EventNames(), Reports(AdFormat::RewardVideo, AdAction::Displayed));
}

TEST_F(AdvertisingTest, VideoThatEndsWithoutItsRewardIsNotCompleted) {
  Decide();
  int completed = 0, notCompleted = 0;
  auto done = Custom_Advertisment::a_onRewardVideoComplete->Subscribe([&] { ++completed; });
  auto undone = Custom_Advertisment::a_onRewardVideoInComplete->Subscribe([&] { ++notCompleted; });
  // Left before its end.
  facade->Show_Reward_Video(REWARD_TYPE::BOOSTERS);
  // Hidden without a reward before it is what marks a video as not completed. A failed display
  // takes the same way out even though Displayed never came.
  network().onRewardedDisplayed.Invoke("qareward");
  network().onRewardedHidden.Invoke("qareward");
  EXPECT_EQ(notCompleted, 1);
  EXPECT_FALSE(Custom_Advertisment::isAdPlaying);
  // Not shown at all.
  facade->Show_Reward_Video(REWARD_TYPE::BOOSTERS);
  network().onRewardedDisplayFailed.Invoke("qareward", AdError::kNotReady);
  EXPECT_EQ(notCompleted, 2);
  EXPECT_FALSE(Custom_Advertisment::isAdPlaying);
  // A late reward for a video already gone pays nothing.
  network().onRewardedReceivedReward.Invoke("qareward", "coins", 1);
  EXPECT_EQ(completed, 0);
}

TEST_F(AdvertisingTest, FailedVideoIsAskedForAgainTwoSecondsLater) {
  Decide();
  int failed = 0;
  auto listener = Custom_Advertisment::a_onRewardVideoFailed->Subscribe([&] { ++failed; });
  // The test ends about 3.1 seconds in, before the preload loop's first request at 4 seconds, so
  // the load counted at the end can only be the retry.
  Advance(1);
  sdk->calls.clear();
  network().onRewardedLoadFailed.Invoke("qareward", AdError::kNoFill);
  EXPECT_EQ(failed, 1);
  Advance(1.9);
  EXPECT_EQ(sdk->Count("LoadRewardedAd"), 0u);
  Advance(0.2);
  EXPECT_EQ(sdk->Count("LoadRewardedAd"), 1u);
}

TEST_F(AdvertisingTest, DecisionFromUndecidedLoadsAndRaisesTheDelayedBannerInTheRegion) {
  sdk->initialized = true;
  int delayed = 0;
  facade->dealyBannerLoadAction.Add([&] { ++delayed; });
  struct Case {
    int32_t before, flag;
    bool europe;
    int delayedAfter;
    size_t loads;
  };
  // Loading follows from leaving the undecided state, whichever way the player decided. The later
  // switches between 0 and 1 store the new flag but load nothing and leave the delayed banner
  // alone, even in the region.
  for (const Case c :
       {Case{2, 1, true, 1, 1}, Case{2, 0, false, 0, 1}, Case{0, 1, true, 0, 0}, Case{1, 0, true, 0, 0}}) {
    delayed = 0;
    sdk->calls.clear();
    Custom_Advertisment::AD_GDPR_FLAG = c.before;
    facade->UpdateGDPR(c.flag, c.europe);
    EXPECT_EQ(Custom_Advertisment::AD_GDPR_FLAG, c.flag);
    EXPECT_EQ(delayed, c.delayedAfter) << c.before << c.flag;
    EXPECT_EQ(sdk->Count("LoadRewardedAd"), c.loads) << c.before << c.flag;
  }
}

TEST_F(AdvertisingTest, DisplaysAndClicksBecomeAnalyticsEvents) {
  // The identifiers are arbitrary and consent is still undecided, so reporting depends on neither.
  // A banner counts as displayed when it has loaded.
  const std::pair<std::function<void()>, std::vector<std::string>> cases[] = {
      {[&] { network().onBannerClicked.Invoke("b"); }, Reports(AdFormat::Banner, AdAction::Clicked)},
      {[&] { network().onInterstitialClicked.Invoke("i"); }, Reports(AdFormat::Interstitial, AdAction::Clicked)},
      {[&] { network().onRewardedClicked.Invoke("r"); }, Reports(AdFormat::RewardVideo, AdAction::Clicked)},
      {[&] { network().onBannerLoaded.Invoke("b"); }, Reports(AdFormat::Banner, AdAction::Displayed)},
      {[&] { network().onInterstitialDisplayed.Invoke("i"); }, Reports(AdFormat::Interstitial, AdAction::Displayed)},
      {[&] { network().onRewardedDisplayed.Invoke("r"); }, Reports(AdFormat::RewardVideo, AdAction::Displayed)},
  };
  for (const auto& [raise, expected] : cases) {
    recorded->events.clear();
    raise();
    EXPECT_EQ(EventNames(), expected);
  }
}
