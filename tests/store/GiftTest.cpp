/*
 * Moves the wall clock and relaunches the game to check when a retention gift is offered, how it
 * unlocks its character and which notifications remain scheduled. Due times count from the stored
 * install time, so each relaunch works on the clock and storage left by the one before.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/DateTime.h"
#include "platform/core/GameObject.h"
#include "platform/services/LocalNotifications.h"
#include "platform/ui/Label.h"
#include "store/Character_cls_New.h"
#include "store/Characters_cls.h"
#include "store/ch_element.h"
#include "store/Gift_Manager.h"
#include "store/StoreFixture.h"
#include "ui/Kel_Events.h"

namespace {
// The shipped gifts: character 11 a day after installing, character 39 after three days.
class GiftTest : public StoreFixture {
 protected:
  // The clock moves before the restart so that the new run starts at the later time. Moves add up
  // over a test, and negative hours set the clock back.
  void LaunchAfterHours(double hours) {
    WallClock::AdvanceSeconds(hours * 3600);
    Restart();
    Advance(1.5);  // the notifications are prepared a second after start
  }
  // A set, so the order of scheduling does not matter.
  static std::set<int32_t> ScheduledIds() {
    std::set<int32_t> ids;
    for (const LocalNotification& n : LocalNotifications::Scheduled()) ids.insert(n.id);
    return ids;
  }
  static bool ButtonShown() { return Gift_Manager::instance->gift_Button->activeSelf(); }
};
}  // namespace

TEST_F(GiftTest, AGiftIsPickedOnceWhenDueAndItsCharacterComesThroughTheCarousel) {
  Build();
  Advance(1.5);
  ASSERT_NE(Gift_Manager::instance, nullptr);
  EXPECT_TRUE(Gift_Manager::kAppInstallTime.Exists());
  EXPECT_FALSE(ButtonShown()) << "nothing is due at installation";
  EXPECT_EQ(ScheduledIds(), (std::set<int32_t>{0, 1}));

  LaunchAfterHours(30);
  ASSERT_TRUE(ButtonShown());
  EXPECT_EQ(Gift_Manager::instance->gift_Number->text, "1");
  EXPECT_EQ(ScheduledIds(), (std::set<int32_t>{1})) << "a given gift gets no notification";
  const int32_t selected = Characters_cls::ScurrentSelected;
  Gift_Manager::instance->GiftClick();
  Advance(1);
  EXPECT_EQ(Character_cls_New::kScS.At(kGift).Get(), 1);
  EXPECT_TRUE(Character_cls_New::instance->ch_Elements[kGift]->Unlock_Status) << "the store grid shows it unlocked";
  EXPECT_EQ(Characters_cls::ScurrentSelected, selected) << "the scooper in use stays selected";
  EXPECT_TRUE(Characters_cls::instance->character_Kel->gameObject().activeSelf()) << "the carousel opens";

  // Picked once: a later launch before the third day offers nothing, even untapped.
  LaunchAfterHours(10);
  EXPECT_FALSE(ButtonShown());
  // The moves total 30 + 10 + 40 = 80 hours, past the 72 of the second gift; the previous launch
  // stood at 40 hours.
  LaunchAfterHours(40);
  ASSERT_TRUE(ButtonShown());
  EXPECT_EQ(Gift_Manager::instance->gift_Number->text, "2");
}

TEST_F(GiftTest, AClockSetBackPostponesTheGiftsAndAnUnreadableInstallTimeCountsAsNow) {
  Build();
  Advance(1.5);
  LaunchAfterHours(-48);  // the device clock moved back two days
  EXPECT_FALSE(ButtonShown());
  Gift_Manager::kAppInstallTime.Set("soon");
  // The clock now stands about 24 hours after the real installation, when the first gift would be
  // due. No button therefore shows that the unreadable time was replaced by the current one.
  LaunchAfterHours(72);
  EXPECT_FALSE(ButtonShown()) << "the damaged time counts as now: nothing is due yet";
  EXPECT_EQ(ScheduledIds(), (std::set<int32_t>{0, 1}));
}
