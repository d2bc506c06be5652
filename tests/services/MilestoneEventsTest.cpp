#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/services/RecordingAnalytics.h"
#include "scene/AnalyticsObjects.h"
#include "services/Custom_Marlet_Events.h"
#include "support/HeadlessFixture.h"

namespace {
using Names = std::vector<std::string>;
using M = Custom_Marlet_Events;

// Launches of the game with the analytics adapters and the milestone component, each on a new
// engine over the same data folder.
class MilestoneEventsTest : public HeadlessFixture {
 protected:
  void TearDown() override {
    WallClock::SetOffsetSeconds(0);
    HeadlessFixture::TearDown();
  }
  // Starts a run, lets the milestone pass happen and answers the app-analytics events it sent
  // (each also goes to attribution, checked by Attribution()).
  Names Launch() {
    StartEngine();
    recorded = &RecordAnalytics();
    scene().BeginLoad();
    AnalyticsObjects::Build(scene());
    scene().CreateObject("Custom_Marlet_Events").AddComponent<M>();
    scene().EndLoad();
    Advance(M::kPassDelay - 0.1);
    EXPECT_TRUE(recorded->events.empty()) << "the pass waits 3 s";
    Advance(0.2);
    return Sent("appAnalytics");
  }
  Names Sent(const std::string& service) const {
    Names names;
    for (const auto& e : recorded->events)
      if (e.service == service) names.push_back(e.name);
    return names;
  }
  static void ForgetRetention() {
    for (const auto& row : M::RetentionTable()) row.stored.Delete();
  }
  static void InstalledHoursAgo(double hours) { M::kInstallTime.Set(WallClock::Now().AddHours(-hours).ToBinaryText()); }

  RecordingAnalytics* recorded = nullptr;
};
}  // namespace

TEST_F(MilestoneEventsTest, FirstLaunchSendsTheFirstLaunchMilestoneOnceAcrossRuns) {
  EXPECT_EQ(Launch(), (Names{"fb_sessions_1"}));
  EXPECT_EQ(Sent("attribution"), (Names{"af_sessions_1"}));
  EXPECT_EQ(M::marlet_Session_Count, 1);
  EXPECT_EQ(M::marlet_Retention_Hours, 0);
  EXPECT_EQ(M::kSessionCount.Get(), 1);
  EXPECT_TRUE(M::kInstallTime.Exists());

  EXPECT_EQ(Launch(), Names{});
  EXPECT_EQ(M::kSessionCount.Get(), 2);
  EXPECT_EQ(M::session_1, 1);
}

TEST_F(MilestoneEventsTest, RetentionWindowsIncludeBothEndsAndAreSentOnce) {
  for (const auto& row : M::SessionTable()) row.stored.Set(1);  // launch milestones out of the way
  struct Case {
    double hoursAgo;
    Names sent;
  };
  const std::vector<Case> cases = {
      {23.4, {}},      {23.6, {"day_1"}}, {24, {"day_1"}}, {30, {"day_1"}},
      {48, {"day_1"}}, {48.4, {"day_1"}},  // rounds to 48
      {48.6, {}},      {49, {}},          {72, {"day_3"}}, {2904, {"day_120"}},
  };
  for (const Case& c : cases) {
    ForgetRetention();
    InstalledHoursAgo(c.hoursAgo);
    EXPECT_EQ(Launch(), c.sent) << c.hoursAgo << " hours";
  }
  // Once sent, never again, even inside the window.
  ForgetRetention();
  InstalledHoursAgo(30);
  EXPECT_EQ(Launch(), (Names{"day_1"}));
  EXPECT_EQ(Launch(), Names{});
  EXPECT_EQ(M::kRetentionHours.Get(), 30);
}

TEST_F(MilestoneEventsTest, MissedLaunchMilestonesFollowOnePerLaunch) {
  M::kSessionCount.Set(14);
  EXPECT_EQ(Launch(), (Names{"fb_sessions_1"}));
  EXPECT_EQ(Launch(), (Names{"fb_sessions_10"}));
  EXPECT_EQ(Launch(), Names{});
  EXPECT_EQ(M::marlet_Session_Count, 17);
}

TEST_F(MilestoneEventsTest, PlayTimeAddsEachLaunchsFewSecondsAndFiresAtNineMinutes) {
  M::SessionTable()[0].stored.Set(1);  // the first launch's milestone already went out
  M::kGameTime.Set(530);
  EXPECT_EQ(Launch(), Names{});
  EXPECT_NEAR(M::kGameTime.Get(), 533, 0.2);
  EXPECT_FLOAT_EQ(M::temp_start_marlet_Game_Time, 530);

  M::kGameTime.Set(537);
  EXPECT_EQ(Launch(), (Names{"playtime_10"}));
  EXPECT_EQ(Sent("attribution"), (Names{"playtime_10"}));
  EXPECT_EQ(Launch(), Names{});
}

TEST_F(MilestoneEventsTest, AnUnusableInstallMomentCountsFromNow) {
  M::kInstallTime.Set("yesterday");
  Launch();
  EXPECT_EQ(M::marlet_Retention_Hours, 0);
  EXPECT_EQ(Log::Count("is not a time; counting from now"), 1u);
  EXPECT_TRUE(DateTime::ParseBinaryText(M::kInstallTime.Get()).has_value()) << "replaced by now";

  // A moment ahead of the clock (the device time was put back) is kept for when it catches up.
  const std::string ahead = WallClock::Now().AddHours(30).ToBinaryText();
  M::kInstallTime.Set(ahead);
  Launch();
  EXPECT_EQ(M::marlet_Retention_Hours, 0);
  EXPECT_EQ(Log::Count("lies ahead of the clock"), 1u);
  EXPECT_EQ(M::kInstallTime.Get(), ahead);
}
