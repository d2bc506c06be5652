/*
 * Runs the house-ad network without the game's scene, stepping the virtual clock to just before
 * and just after each deadline. Install turns the network's callbacks into lines of text in heard,
 * and Take hands them over and empties the list, so each comparison covers only what happened
 * since the last Take and also proves that nothing else was reported. An ad goes through
 * initialise, load, show and close in that order, and most tests start from Ready, which has the
 * first step behind it. The variables test builds its networks directly and needs no callbacks.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Log.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/HouseAdNetwork.h"
#include "support/HeadlessFixture.h"
#include "support/TempDir.h"

namespace {
// The desktop's house-ad network on the virtual clock, with its callbacks written down.
class HouseAdsTest : public HeadlessFixture {
 protected:
  // The callbacks belong to the engine: let go of them before it goes.
  void TearDown() override {
    keep.clear();
    HeadlessFixture::TearDown();
  }
  // The reference is taken before the pointer is moved away, because AdNetwork owns the network
  // from then on. Subscribing happens before the caller initialises, so the init callback is heard
  // too.
  HouseAdNetwork& Install(HouseAdSettings s) {
    auto network = std::make_unique<HouseAdNetwork>(std::move(s));
    HouseAdNetwork& n = *network;
    AdNetwork::Install(std::move(network));
    AdNetworkEvents& ev = AdNetwork::events();
    keep.push_back(ev.onSdkInitialized.Subscribe([this](int32_t s) { heard.push_back("init " + std::to_string(s)); }));
    keep.push_back(ev.onRewardedLoaded.Subscribe([this](const std::string& u) { heard.push_back("loaded " + u); }));
    keep.push_back(ev.onRewardedLoadFailed.Subscribe(
        [this](const std::string& u, int32_t code) { heard.push_back("failed " + u + " " + std::to_string(code)); }));
    keep.push_back(
        ev.onRewardedDisplayed.Subscribe([this](const std::string& u) { heard.push_back("displayed " + u); }));
    keep.push_back(ev.onRewardedDisplayFailed.Subscribe(
        [this](const std::string& u, int32_t) { heard.push_back("refused " + u); }));
    keep.push_back(
        ev.onRewardedReceivedReward.Subscribe([this](const std::string& u, const std::string& label, int32_t n) {
          heard.push_back("reward " + u + " " + label + " " + std::to_string(n));
        }));
    keep.push_back(ev.onRewardedHidden.Subscribe([this](const std::string& u) { heard.push_back("hidden " + u); }));
    // Both formats write the same word when they close; the unit id, r or i in the tests, tells
    // them apart.
    keep.push_back(ev.onInterstitialHidden.Subscribe([this](const std::string& u) { heard.push_back("hidden " + u); }));
    return n;
  }
  // Overwrites the three times below whatever the caller passed, so only other settings, such as
  // interstitialCloseSeconds, get through. The one frame lets the init callback arrive, and Take
  // drops it.
  HouseAdNetwork& Ready(HouseAdSettings s = {}) {
    s.initLatencySeconds = 0;
    s.loadLatencySeconds = 1;
    s.videoSeconds = 5;
    HouseAdNetwork& n = Install(s);
    n.Initialize();
    Frames(1);
    Take();
    return n;
  }
  std::vector<std::string> Take() { return std::exchange(heard, {}); }

  std::vector<std::string> heard;
  // Subscriptions of the several callback types, kept for the test's length.
  struct Any {
    template <class S>
    Any(S&& s) : held(std::make_shared<S>(std::move(s))) {}
    // A shared_ptr<void> made from a shared_ptr<S> still destroys an S, so clearing keep properly
    // ends subscriptions of different types.
    std::shared_ptr<void> held;
  };
  std::vector<Any> keep;
};
}  // namespace

TEST_F(HouseAdsTest, LoadsFillByTheConfiguredRateAfterTheLatency) {
  HouseAdSettings s;
  s.consentDialogState = 1;
  s.initLatencySeconds = 0.5;
  HouseAdNetwork& n = Install(s);
  n.LoadRewardedAd("r");  // before initialisation: refused
  n.Initialize();
  Advance(0.4);
  EXPECT_FALSE(n.IsInitialized());
  Advance(0.2);
  // Only the init line is here: the load refused earlier reports no failure and is not made up for
  // after initialisation.
  EXPECT_EQ(Take(), std::vector<std::string>{"init 1"});
  n.LoadRewardedAd("r");
  n.LoadRewardedAd("r");  // one load at a time
  Advance(0.9);
  EXPECT_FALSE(n.IsRewardedAdReady("r"));
  Advance(0.2);
  EXPECT_TRUE(n.IsRewardedAdReady("r"));
  // Two requests, one answer: the second was dropped, not queued.
  EXPECT_EQ(Take(), std::vector<std::string>{"loaded r"});
  // The QA switch: no fill until it is turned back on; what had loaded expires.
  n.SetAvailable(AdNetworkService::Format::Rewarded, false);
  EXPECT_FALSE(n.IsRewardedAdReady("r"));
  n.LoadRewardedAd("r");
  Advance(1.1);
  EXPECT_EQ(Take(), std::vector<std::string>{"failed r 204"});
}

TEST_F(HouseAdsTest, VideoPaysOnceAtItsEndAndClosesOnlyThen) {
  HouseAdNetwork& n = Ready();
  n.LoadRewardedAd("r");
  Advance(1.1);
  Take();
  n.ShowRewardedAd("r");
  Frames(1);
  EXPECT_EQ(Take(), std::vector<std::string>{"displayed r"});
  // Showing uses up the loaded video, so the next one needs a new load.
  EXPECT_FALSE(n.IsRewardedAdReady("r"));
  n.ShowRewardedAd("r");  // another show while one is up
  Frames(1);
  EXPECT_EQ(Take(), std::vector<std::string>{"refused r"});
  Advance(2);
  n.CloseAd();          // no close button yet
  engine->Pause(true);  // paused: the countdown stands
  // About 2 of the 5 seconds have played. If the 10 paused seconds counted, the video would be
  // over and closable.
  Advance(10);
  EXPECT_FALSE(n.onScreen().closable());
  engine->Pause(false);
  // 2 + 3.1 passes the 5 seconds, with the pause left out.
  Advance(3.1);
  EXPECT_TRUE(n.onScreen().closable());
  Advance(5);
  // The reward comes at the end of the video without waiting for the close, and 5 more seconds on
  // screen do not repeat it. No hidden line shows that the early CloseAd was ignored, not
  // remembered.
  EXPECT_EQ(Take(), std::vector<std::string>{"reward r coins 1"});
  n.CloseAd();
  Frames(1);
  EXPECT_EQ(Take(), std::vector<std::string>{"hidden r"});
  EXPECT_EQ(n.onScreen().kind, HouseAdNetwork::Showing::None);
}

TEST_F(HouseAdsTest, LeavingAVideoEarlyPaysNothing) {
  HouseAdNetwork& n = Ready();
  n.LoadRewardedAd("r");
  Advance(1.1);
  n.ShowRewardedAd("r");
  Advance(2);
  Take();
  // Unlike CloseAd, this ends the video before its close button is there. The 10 seconds after it
  // run well past the video's length, so a countdown still going would show up as a reward.
  n.LeaveAd();
  Advance(10);
  EXPECT_EQ(Take(), std::vector<std::string>{"hidden r"});
}

TEST_F(HouseAdsTest, InterstitialClosesAfterItsWait) {
  HouseAdSettings s;
  s.interstitialCloseSeconds = 3;
  HouseAdNetwork& n = Ready(s);
  n.LoadInterstitial("i");
  Advance(1.1);
  n.ShowInterstitial("i");
  // Just short of the 3 second wait, so the first CloseAd does nothing; the next 0.2 seconds cross
  // it and the second one works.
  Advance(2.9);
  n.CloseAd();
  Frames(1);
  EXPECT_EQ(n.onScreen().kind, HouseAdNetwork::Showing::Interstitial);
  Advance(0.2);
  n.CloseAd();
  Frames(1);
  EXPECT_EQ(Take(), std::vector<std::string>{"hidden i"});
}

TEST_F(HouseAdsTest, BadVariablesDocumentsLeaveTheDefaults) {
  TempDir dir;
  const std::pair<const char*, const char*> cases[] = {
      {"", "is not a JSON object"},
      {"[1, 2]", "is not a JSON object"},
      {"{\"force\": ", "is not a JSON object"},
      {"{\"force\": \"3\", \"turnSpeed\": [1]}", "neither text nor a number (turnSpeed)"},
  };
  for (const auto& [text, line] : cases) {
    const auto path = dir.path() / "vars.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // LoadVariables reads it.
    std::ofstream(path) << text;
    HouseAdSettings s;
    s.variables = path.string();
    HouseAdNetwork n(s);
    Log::Clear();
    n.LoadVariables();
    // In the last case force is valid text, yet the default still comes back: one bad value
    // rejects the whole document.
    EXPECT_EQ(n.GetVariable("force", "default"), "default") << text;
    EXPECT_EQ(Log::Count(line), 1u) << text;
    // Together with the count above, this means one log line per bad document and no other.
    EXPECT_EQ(Log::Lines().size(), 1u) << text;
  }
  HouseAdSettings missing;
  missing.variables = (dir.path() / "none.json").string();
  HouseAdNetwork n(missing);
  n.LoadVariables();
  // With no file at all, the caller's fallback is returned as well.
  EXPECT_EQ(n.GetVariable("force", "7"), "7");
  std::ofstream(dir.path() / "good.json") << R"({"interstitial_delay": 45, "force": "12.5"})";
  HouseAdSettings good;
  good.variables = (dir.path() / "good.json").string();
  HouseAdNetwork g(good);
  g.LoadVariables();
  // A JSON number is handed out as text, 45 as "45".
  EXPECT_EQ(g.GetVariable("interstitial_delay", ""), "45");
  EXPECT_EQ(g.GetVariable("force", ""), "12.5");
}
