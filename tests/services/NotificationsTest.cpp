/*
 * Follows local notifications from scheduling to display, through the full game scene and the
 * desktop notification service. Tests schedule through Custom_PushNotification and read the result
 * from LocalNotifications or from the toast on the canvas. A second Launch() plays closing and
 * reopening the game, and moving the wall clock makes a notification due without waiting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/Scene.h"
#include "platform/services/LocalNotifications.h"
#include "platform/ui/Label.h"
#include "scene/GameScene.h"
#include "services/Custom_PushNotification.h"
#include "support/HeadlessFixture.h"

namespace {
// Keeps the order of the list, so comparisons with the result check the order too.
std::vector<int32_t> Ids(const std::vector<LocalNotification>& list) {
  std::vector<int32_t> ids;
  for (const auto& n : list) ids.push_back(n.id);
  return ids;
}

// The game's scene with the desktop notification service every run gets.
class NotificationsTest : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    Launch();
  }
  // Every launch builds a new scene, so the component pointer is fetched again each time.
  void Launch() {
    StartEngine();
    GameScene::Build(scene());
    Frames(1);
    push = Custom_PushNotification::instance;
    ASSERT_NE(push, nullptr);
  }
  // The due time is counted from the game's wall clock, so it follows any offset a test has set.
  void Schedule(int32_t id, double inSeconds, const std::string& title = "Gift") {
    push->FireOneTimeNotificationWithID(id, title, "Come back", WallClock::Now().AddSeconds(inSeconds), "icon_0",
                                        "icon_1");
  }

  Custom_PushNotification* push = nullptr;
};
}  // namespace

TEST_F(NotificationsTest, TheScheduleOutlivesTheRunAndCancelsById) {
  EXPECT_EQ(push->ChannelID, "Brimfold 3D_channel_id");
  Schedule(2, 7200);
  Schedule(1, 3600);
  Schedule(3, 9000);
  push->RemoveScheduleNotification_ID(3);
  // Leaves id 1 due after 3600 s and id 2 after 5400 s instead of 7200; id 3 is gone.
  Schedule(2, 5400);  // the same id replaces the earlier one

  Launch();
  const auto scheduled = LocalNotifications::Scheduled();
  EXPECT_EQ(Ids(scheduled), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(scheduled[0].channel, "Brimfold 3D_channel_id");
  EXPECT_EQ(scheduled[0].smallIcon, "icon_0");
  EXPECT_EQ(scheduled[0].largeIcon, "icon_1");

  // Despite the name, this empties the schedule as well.
  push->RemoveReceivedNotifications();
  EXPECT_TRUE(LocalNotifications::Scheduled().empty());
}

TEST_F(NotificationsTest, ADueNotificationShowsOnceAsAToastEvenIfItCameDueWhileClosed) {
  Schedule(5, 3600, "Your gift is ready!");
  // Two hours on, for a notification due after one, so it came due between the two launches.
  WallClock::SetOffsetSeconds(7200);
  Launch();
  EXPECT_EQ(Ids(LocalNotifications::Displayed()), std::vector<int32_t>{5});
  EXPECT_TRUE(LocalNotifications::Scheduled().empty());
  Frames(1);
  EXPECT_TRUE(scene().Find("Canvas/Toast")->activeSelf());
  EXPECT_EQ(scene().Find("Canvas/Toast/Card/Title")->GetComponent<Label>()->text, "Your gift is ready!");
  Advance(5);
  EXPECT_FALSE(scene().Find("Canvas/Toast")->activeSelf());

  // Coming back from the background removes what is on display; it does not come again.
  engine->Pause(true);
  engine->Pause(false);
  EXPECT_TRUE(LocalNotifications::Displayed().empty());
  Launch();
  EXPECT_TRUE(LocalNotifications::Displayed().empty());
  // The offset is set through a static call and would outlast this test, so it is put back.
  WallClock::SetOffsetSeconds(0);
}

TEST_F(NotificationsTest, ANotificationComesDueWhileTheGameRuns) {
  Advance(1.5);  // past the gift's start-up pass, which cancels every notification of the game
  Schedule(9, 2);
  Advance(1);
  EXPECT_TRUE(LocalNotifications::Displayed().empty());
  // These two seconds reach the due time on their own, whatever the clock did during the Advance
  // above.
  WallClock::AdvanceSeconds(2);
  Frames(2);
  EXPECT_EQ(Ids(LocalNotifications::Displayed()), std::vector<int32_t>{9});
  WallClock::SetOffsetSeconds(0);
}
