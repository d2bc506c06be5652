/*
 * Checks the life of a panel that switches other objects and raises events as it is shown, closed
 * or hidden. Build sets the panel up hidden, each test shows it and advances time, and four
 * counters record the events. Closing through CustomDisable raises c_OnDisable at once and
 * switches the panel off after a wait, while a plain SetActive(false) raises c_OnDirectDisable
 * without c_OnDisable.
 */
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "support/HeadlessFixture.h"
#include "ui/Kel_Events.h"

namespace {
// A panel inside a parent, with the four scene events counted and one object in each list.
class KelEventsTest : public HeadlessFixture {
 protected:
  void Build(float bypass = 0, bool autoDisable = false) {
    scene().BeginLoad();
    parent = &scene().CreateObject("Parent");
    panel = &scene().CreateObject("Panel", &parent->transform());
    shownWith = &scene().CreateObject("ShownWith");
    hiddenWith = &scene().CreateObject("HiddenWith");
    k = &panel->AddComponent<Kel_Events>();
    k->BYPASSTIME = bypass;
    k->isAutoDisable = autoDisable;
    k->Enable_Activated_Obj = {shownWith->handle()};
    k->Enable_De_Activated_Obj = {hiddenWith->handle()};
    k->c_OnEnable.Add([this] { ++enabled; });
    k->c_OnDisable.Add([this] { ++closing; });
    k->c_OnDirectDisable.Add([this] { ++switchedOff; });
    k->c_OnByPassComplete.Add([this] { ++bypassed; });
    // Hidden before the load ends, so loading does not count as the first showing. ShownWith
    // starts off and HiddenWith on, so that applying the lists visibly changes both.
    panel->SetActive(false);
    shownWith->SetActive(false);
    scene().EndLoad();
  }

  void Show() {
    panel->SetActive(true);
    Frames(1);  // the first showing raises c_OnEnable at the end of its frame
  }

  GameObject *parent = nullptr, *panel = nullptr, *shownWith = nullptr, *hiddenWith = nullptr;
  Kel_Events* k = nullptr;
  int enabled = 0, closing = 0, switchedOff = 0, bypassed = 0;
};
}  // namespace

TEST_F(KelEventsTest, ShowingAppliesTheListsAndTheFirstShowingWaitsForTheEndOfItsFrame) {
  Build();
  panel->SetActive(true);
  EXPECT_TRUE(shownWith->activeSelf());
  EXPECT_FALSE(hiddenWith->activeSelf());
  EXPECT_EQ(enabled, 0);
  Frames(1);
  EXPECT_EQ(enabled, 1);
  panel->SetActive(false);
  panel->SetActive(true);
  EXPECT_EQ(enabled, 2);  // at once from the second showing on
  EXPECT_EQ(switchedOff, 1);
}

TEST_F(KelEventsTest, APanelShownWithinTheBypassTimeDoesNothingUntilItIsOver) {
  Build(0.5f);
  Show();
  EXPECT_EQ(enabled, 0);
  EXPECT_FALSE(shownWith->activeSelf());
  EXPECT_FALSE(k->isInit);
  // The bypass time of 0.5 s is now over. The showing that fell inside it is not made up for; the
  // panel has to be hidden and shown again before c_OnEnable is raised.
  Advance(0.6);
  EXPECT_EQ(bypassed, 1);
  panel->SetActive(false);
  Show();
  EXPECT_EQ(enabled, 1);
  EXPECT_TRUE(shownWith->activeSelf());
}

TEST_F(KelEventsTest, CustomDisableOnAPanelHiddenInTheHierarchySwitchesItOffWithoutItsHideEvent) {
  Build();
  Show();
  // The panel's own flag is still on but its parent is off, so there is no visible closing to wait
  // for and the flag drops at once.
  parent->SetActive(false);
  k->CustomDisable();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(closing, 0);
}

TEST_F(KelEventsTest, CustomDisableClosesAfterItsWaitAndASecondCallRestartsTheWait) {
  Build();
  Show();
  k->CustomDisable();
  EXPECT_EQ(closing, 1);
  Advance(0.5);
  k->CustomDisable();
  EXPECT_EQ(closing, 2);
  Advance(0.6);
  EXPECT_TRUE(panel->activeSelf());  // 1.1 s after the first call, 0.6 s after the second
  // Now 0.75 s after the second call, which places the wait between 0.6 s and 0.75 s. Counted from
  // the first call, it would have ended before the check above.
  Advance(0.15);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(KelEventsTest, AutoDisableClosesAShownPanelByItselfUnlessItIsHiddenFirst) {
  Build(0, true);
  Show();
  Advance(1.15);
  EXPECT_EQ(closing, 0);
  Advance(0.1);
  EXPECT_EQ(closing, 1);  // autoDisableTime 1.2 s after showing
  Advance(0.75);
  EXPECT_FALSE(panel->activeSelf());

  Show();
  Advance(0.5);
  panel->SetActive(false);
  // Well past the 1.2 s at which the panel would have closed by itself; hiding it after 0.5 s
  // cancelled that, so closing keeps its earlier count.
  Advance(2);
  EXPECT_EQ(closing, 1);
}
