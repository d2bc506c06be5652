/*
 * Checks the event hub first on its own and then as the game scene wires it up. One test adds a
 * bare hub and watches which listeners hear a published event. The others build the whole scene,
 * publish through the same static call, and compare what reaches the recording analytics and
 * haptics, or count the listeners subscribed for an event type. Reports are flattened to strings,
 * so a difference in service, name, parameter or order fails the comparison.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "events/AnalyticsNames.h"
#include "events/GameEvents.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/services/Haptics.h"
#include "platform/services/RecordingAnalytics.h"
#include "platform/services/RecordingHaptics.h"
#include "scene/GameScene.h"
#include "support/HeadlessFixture.h"

namespace {
// "service:name", then " parameter=value" for each parameter in order.
std::string Line(const AnalyticsEvent& e) {
  // A level-cleared report for level 12 comes out as "appAnalytics:levelComplete levelID=12".
  std::string line = e.service + ":" + e.name;
  for (const AnalyticsParameter& p : e.parameters)
    line += " " + p.name + "=" +
            std::visit(
                [](const auto& v) {
                  // The choice has to be made at compile time: std::to_string has no overload for
                  // a string, so a plain if would not compile for that alternative. Both branches
                  // return std::string, as std::visit needs one result type.
                  if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                    return v;
                  else
                    return std::to_string(v);
                },
                p.value);
  return line;
}
}  // namespace

class GameEventsTest : public HeadlessFixture {};

TEST_F(GameEventsTest, AnEventReachesOnlyItsOwnListenersInTheOrderTheySubscribed) {
  GameEvents::Publish(LevelCleared{1});  // no hub yet: nothing to hear it, nothing breaks
  // Adding the component is enough for the static Publish to find the hub; no frame runs in
  // between.
  GameEvents& hub = scene().CreateObject("GameEvents").AddComponent<GameEvents>();
  std::vector<std::string> heard;
  hub.Subscribe<LevelCleared>([&](const LevelCleared& e) { heard.push_back("first " + std::to_string(e.level)); });
  // Subscribed between the two level listeners, so a hub that ignored the event's type would put
  // "vehicle" into the list.
  hub.Subscribe<VehicleUnlocked>([&](const VehicleUnlocked&) { heard.push_back("vehicle"); });
  hub.Subscribe<LevelCleared>([&](const LevelCleared& e) { heard.push_back("second " + std::to_string(e.level)); });

  GameEvents::Publish(LevelCleared{4});
  // Comparing the whole list also shows that the event published before the hub existed was not
  // kept and replayed, which would have added "first 1".
  EXPECT_EQ(heard, (std::vector<std::string>{"first 4", "second 4"}));
}

// The reports each game event makes, word for word and in order: the adapters' dashboards and
// the studio's reports key on these names, so they are written out here once more.
TEST_F(GameEventsTest, EachEventOfTheGameSceneSendsTheReportsTheAdaptersHaveAlwaysSent) {
  RecordingAnalytics& recorded = RecordAnalytics();
  GameScene::Build(scene());
  struct Case {
    std::function<void()> publish;
    std::vector<std::string> sent;
  };
  // The returned closures copy their arguments, because they run in the loop below, long after the
  // helper's own parameters are gone.
  const auto video = [](RewardPlacement p) { return [p] { GameEvents::Publish(RewardVideoShown{p}); }; };
  const auto ad = [](AdFormat f, AdAction a) { return [f, a] { GameEvents::Publish(AdReported{f, a}); }; };
  // The order of the two services is part of each row: a level skip reports to appAnalytics first,
  // a booster to attribution first.
  const Case cases[] = {
      {[] { GameEvents::Publish(LevelCleared{12}); },
       {"appAnalytics:levelComplete levelID=12", "attribution:af_level_achieved af_level=12"}},
      {video(RewardPlacement::LevelSkip), {"appAnalytics:LevelSkip_Reward_Video", "attribution:RV_LevelSkip key="}},
      {video(RewardPlacement::Booster), {"attribution:RV_CoinBoost key=", "appAnalytics:Booster_Reward_Video"}},
      {video(RewardPlacement::OfflineDouble), {"attribution:RV_OfflineVideo key="}},
      {video(RewardPlacement::Continue), {"attribution:RV_Continue key=", "appAnalytics:RV_Continue"}},
      {video(RewardPlacement::DoubleCoins), {"attribution:RV_DoubleCoin key=", "appAnalytics:RV_DoubleCoin"}},
      {video(RewardPlacement::Character), {"attribution:RV_Character key=", "appAnalytics:RV_Character"}},
      {[] { GameEvents::Publish(InterstitialShown{}); },
       {"attribution:VideoIntersitial key=", "appAnalytics:VideoIntersitial"}},
      {ad(AdFormat::Banner, AdAction::Clicked),
       {"attribution:af_Banner_Clicked key=", "appAnalytics:fb_Banner_Clicked"}},
      {ad(AdFormat::Banner, AdAction::Displayed),
       {"attribution:af_Banner_Displayed key=", "appAnalytics:fb_Banner_Displayed"}},
      {ad(AdFormat::Interstitial, AdAction::Clicked),
       {"attribution:af_Interstitial_Clicked key=", "appAnalytics:fb_Interstitial_Clicked"}},
      {ad(AdFormat::Interstitial, AdAction::Displayed),
       {"attribution:af_Interstitial_Displayed key=", "appAnalytics:fb_Interstitial_Displayed"}},
      {ad(AdFormat::RewardVideo, AdAction::Clicked),
       {"attribution:af_RewardVideo_Clicked key=", "appAnalytics:fb_RewardVideo_Clicked"}},
      {ad(AdFormat::RewardVideo, AdAction::Displayed),
       {"attribution:af_RewardVideo_Displayed key=", "appAnalytics:fb_RewardVideo_Displayed"}},
      {[] { GameEvents::Publish(VehicleUnlocked{3}); }, {"appAnalytics:vehicleUnlock vehicleID=3"}},
  };
  for (const Case& c : cases) {
    // Drops what building the scene or the previous case recorded, so each comparison sees one
    // publish only.
    recorded.events.clear();
    c.publish();
    std::vector<std::string> sent;
    for (const AnalyticsEvent& e : recorded.events) sent.push_back(Line(e));
    // No frame runs after the publish, so the reports must be sent within the call itself.
    EXPECT_EQ(sent, c.sent);
  }
}

// Every part listens once, however many set-up steps reach the hub.
TEST_F(GameEventsTest, TheGameSceneHasOneHubAndEachListenerOnce) {
  GameScene::Build(scene());
  const GameEvents* hub = GameEvents::instance;
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->listenerCount<CoinPicked>(), 3u) << "haptics, sounds, the reward";
  EXPECT_EQ(hub->listenerCount<LevelWon>(), 2u) << "haptics, sounds";
  EXPECT_EQ(hub->listenerCount<LevelCleared>(), 1u) << "the analytics adapters";
  EXPECT_EQ(hub->listenerCount<RewardVideoShown>(), 1u);

  // The cast to a reference throws if the installed service is not the recorder, which fails the
  // test. The result refers to the recorder's own list, so later taps show up in it.
  auto& felt = dynamic_cast<RecordingHaptics&>(*Haptics::service()).played;
  felt.clear();
  GameEvents::Publish(LevelWon{true});
  EXPECT_TRUE(felt.empty()) << "a skipped level's show has no tap";
  GameEvents::Publish(LevelWon{false});
  EXPECT_EQ(felt, std::vector<HapticKind>{HapticKind::Error});
}
