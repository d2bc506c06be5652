/*
 * Checks which events the attribution, app and social analytics adapters send. The fixture
 * installs a recorder and then builds the adapters from the test configuration, so what they send
 * ends up in recorded. Tests reach an adapter through its static instance, call it and compare the
 * recorded service, name and parameters; started accounts are kept apart from events. The
 * attribution adapter sends its values as text, the app adapter sends ids and durations as
 * numbers, and the social one sends nothing.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/FieldRegistry.h"
#include "platform/core/Scene.h"
#include "platform/services/Analytics.h"
#include "platform/services/RecordingAnalytics.h"
#include "scene/AnalyticsObjects.h"
#include "services/Custom_AppAnalytics.h"
#include "services/Custom_Attribution.h"
#include "services/Custom_ID.h"
#include "services/Custom_SocialAnalytics.h"
#include "support/HeadlessFixture.h"

namespace {
using Params = std::vector<AnalyticsParameter>;

// One row of a test table: call is run, the three fields after it describe the event it must send,
// and what labels a failure.
struct Expected {
  const char* what;
  std::function<void()> call;
  std::string service;
  std::string name;
  Params parameters;
};

// The scene's analytics adapters, built from the test build configuration, with every event
// recorded in memory.
class AnalyticsAdaptersTest : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    // The recorder goes in before the adapters are built, so that it is there for whatever they
    // send while loading.
    recorded = &RecordAnalytics();
    scene().BeginLoad();
    AnalyticsObjects::Build(scene());
    scene().EndLoad();
  }
  void TearDown() override {
    Analytics::Install(nullptr);
    HeadlessFixture::TearDown();
  }
  // Runs each call alone and compares the one event it sent.
  void ExpectEvents(const std::vector<Expected>& cases) {
    for (const Expected& c : cases) {
      // Drops what loading or earlier calls left, so the count below belongs to this call alone.
      recorded->events.clear();
      c.call();
      // Guards the access to events[0]. A failed ASSERT leaves only this helper, and the calling
      // test goes on.
      ASSERT_EQ(recorded->events.size(), 1u) << c.what;
      const AnalyticsEvent& e = recorded->events[0];
      EXPECT_EQ(e.service, c.service) << c.what;
      EXPECT_EQ(e.name, c.name) << c.what;
      EXPECT_EQ(e.parameters, c.parameters) << c.what;
      EXPECT_GT(e.unixMillis, 0) << c.what;
    }
  }

  RecordingAnalytics* recorded = nullptr;
};
}  // namespace

TEST_F(AnalyticsAdaptersTest, AttributionSendsTextMaps) {
  auto& a = *Custom_Attribution::instance;
  const std::string svc = Analytics::kAttribution;
  // Parameters are compared as an ordered list. AF_PlayTime takes id, mode, type and duration, but
  // its expected keys stand in alphabetical order. Events without a value still carry "key" with
  // an empty text.
  ExpectEvents({
      {"Log_Event ignores its value", [&] { a.Log_Event("RV_LevelSkip", "ignored"); }, svc, "RV_LevelSkip",
       Params{{"key", std::string()}}},
      {"AF_LevelComplete", [&] { a.AF_LevelComplete("af_level_achieved", "12"); }, svc, "af_level_achieved",
       Params{{"af_level", std::string("12")}}},
      {"AF_TutorialComplete", [&] { a.AF_TutorialComplete(); }, svc, "af_tutorial_completion",
       Params{{"key", std::string()}}},
      {"AF_UpgradeEvent", [&] { a.AF_UpgradeEvent("speed", "3"); }, svc, "speed",
       Params{{"levelID_Upgrade", std::string("3")}}},
      {"AF_PlayTime", [&] { a.AF_PlayTime("2", "normal", "skin", "31.5"); }, svc, "af_playtime",
       Params{{"characterID", std::string("2")},
              {"characterType", std::string("skin")},
              {"duration", std::string("31.5")},
              {"mode", std::string("normal")}}},
  });
  // The two calls below are accepted but send nothing through this adapter.
  recorded->events.clear();
  a.LogVehicleUnlock(4);
  a.OnApplicationPause(true);
  EXPECT_TRUE(recorded->events.empty());
}

TEST_F(AnalyticsAdaptersTest, AppAnalyticsSendsTypedParameters) {
  auto& a = *Custom_AppAnalytics::instance;
  const std::string svc = Analytics::kAppAnalytics;
  // Play time keeps the order of its arguments here, unlike in the attribution event. Its float
  // duration is expected as a double, and 2.5 is exact in both.
  ExpectEvents({
      {"Log_Event", [&] { a.Log_Event("RV_DoubleCoin"); }, svc, "RV_DoubleCoin", {}},
      {"Custom_LogEvent", [&] { a.Custom_LogEvent("fb_Banner_Displayed"); }, svc, "fb_Banner_Displayed", {}},
      {"LogLevelFailed", [&] { a.LogLevelFailed("levelComplete", 7); }, svc, "levelComplete",
       Params{{"levelID", int64_t{7}}}},
      {"LogVehicleUnlock", [&] { a.LogVehicleUnlock(3); }, svc, "vehicleUnlock", Params{{"vehicleID", int64_t{3}}}},
      {"LogLevelComplete", [&] { a.LogLevelComplete("done", 2); }, svc, "done", Params{{"levelID", int64_t{2}}}},
      {"LogUpgrade", [&] { a.LogUpgrade("size", 5); }, svc, "size", Params{{"levelID_Upgrade", int64_t{5}}}},
      {"LogPlayTime", [&] { a.LogPlayTime(1, "normal", "skin", 2.5f); }, svc, "PlayTime",
       Params{{"characterID", int64_t{1}},
              {"mode", std::string("normal")},
              {"characterType", std::string("skin")},
              {"duration", 2.5}}},
  });
}

TEST_F(AnalyticsAdaptersTest, LaunchIsSentOnceFiveSecondsAfterCreation) {
  const auto launches = [&] {
    return std::count_if(recorded->events.begin(), recorded->events.end(), [](const AnalyticsEvent& e) {
      return e.service == Analytics::kAppAnalytics && e.name == "Launch";
    });
  };
  // 4.9 s is just short of the five seconds and 5.1 s just past them; the further 30 s would show
  // a repeat.
  Advance(4.9);
  EXPECT_EQ(launches(), 0);
  Advance(0.2);
  EXPECT_EQ(launches(), 1);
  Advance(30);
  EXPECT_EQ(launches(), 1);
}

TEST_F(AnalyticsAdaptersTest, AttributionStartsWithTheConfiguredAccountWithoutSpaces) {
  Frames(1);
  ASSERT_EQ(recorded->accounts.size(), 1u);
  const AnalyticsAccount& started = recorded->accounts[0];
  EXPECT_EQ(started.service, Analytics::kAttribution);
  EXPECT_EQ(Custom_Attribution::instance->DEV_KEY, " QA dev key 01 ");  // as configured
  // Inner spaces are removed as well as those at the ends, while DEV_KEY itself keeps them.
  EXPECT_EQ(started.accountKey, "QAdevkey01");
  EXPECT_EQ(started.appId, "com.brimfold.qa");
  EXPECT_EQ(started.callbackObject, "Custom_Attribution");
  EXPECT_EQ(Custom_Attribution::instance->iOS_APP_ID, "id0000000001");
}

TEST_F(AnalyticsAdaptersTest, SocialAdapterDoesNothing) {
  auto& s = *Custom_SocialAnalytics::instance;
  EXPECT_EQ(s.AppName, "Brimfold QA");
  s.Log_Event("VideoIntersitial");
  s.LogVehicleUnlock(1);
  s.LogUpgrade("size", 1);
  s.LogPlayTime(1, "normal", "skin", 1.0f);
  s.LogLevelComplete("levelComplete", "1");
  s.LogLevelFailed("levelComplete", "1");
  s.SetUserPropeties();
  s.OnApplicationPause(true);
  // Nothing was cleared first, so this also covers what the adapters did while loading.
  EXPECT_TRUE(recorded->events.empty());
}

TEST_F(AnalyticsAdaptersTest, IdentifiersComeFromTheBuildConfigurationAndAreConstants) {
  EXPECT_EQ(Custom_ID::GameName, "Brimfold 3D");
  EXPECT_EQ(Custom_ID::GetLevelLeaderBoardName(), "CgkIqaqaqaqaqaEAIQ");
  EXPECT_EQ(Custom_ID::GetScoreLeaderBoardName(), "CgkIqaqaqaqaqaEAIQ");
  EXPECT_EQ(Custom_ID::android_RatingLink, "https://store.qa.invalid/details?id=com.brimfold.qa");
  EXPECT_EQ(Custom_ID::pc_InstaLink, "https://instagram.qa.invalid/qa");
  EXPECT_EQ(Custom_ID::ios_StoreLink, "https://qa.invalid");
  EXPECT_EQ(*FieldRegistry::Get("Custom_ID.android_TwitterLink").asString(), "twitter://user?screen_name=qa");
  // Set reports the refusal as a text made of the field's name and the reason; the check after it
  // shows that the constant kept its value.
  EXPECT_EQ(FieldRegistry::Set("Custom_ID.ios_StoreLink", FieldValue(std::string("https://elsewhere.invalid"))),
            "Custom_ID.ios_StoreLink: read-only");
  EXPECT_EQ(Custom_ID::ios_StoreLink, "https://qa.invalid");
}
