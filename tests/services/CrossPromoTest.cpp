/*
 * Checks when and where the cross-promotion is shown. Make installs a recording unit, sets up the
 * tuning record and the promotion in one load and runs a frame; tests then read the calls that the
 * unit noted as text. The last test does without the unit and listens to how a kel_crosspromo
 * passes on a screen's enable and disable events. A test that needs a second setup starts a new
 * engine first.
 */
#include <gtest/gtest.h>

#include "config/XML_CONSTANTS.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/services/CrossPromo.h"
#include "platform/services/RecordingCrossPromo.h"
#include "platform/ui/UiScreen.h"
#include "services/Custom_Marlet_CrossPromo.h"
#include "services/kel_crosspromo.h"
#include "support/HeadlessFixture.h"
#include "ui/Kel_Events.h"

using Action = kel_crosspromo::_TARGETACTION;

namespace {
// The tuning manager (no download) and the cross-promotion over a recording unit.
class CrossPromoTest : public HeadlessFixture {
 protected:
  Custom_Marlet_CrossPromo& Make(int32_t enabled) {
    auto recording = std::make_unique<RecordingCrossPromo>();
    // Taken before the move, which leaves recording empty. Each Make points unit at a new
    // recorder, so its calls start from nothing.
    unit = recording.get();
    CrossPromo::Install(std::move(recording));
    scene().BeginLoad();
    auto& tuning = scene().CreateObject("XML_CONSTANTS").AddComponent<XML_CONSTANTS>();
    tuning.projectname = "Test";
    tuning.isServerEnabled = false;
    // Set before EndLoad and the first frame, because the promotion decides at its start whether
    // to show itself.
    tuning.VARIABLE.CROSSPROMO_V2_ENABLED = enabled;
    auto& promo = scene().CreateObject("Managers").AddComponent<Custom_Marlet_CrossPromo>();
    scene().EndLoad();
    Frames(1);
    return promo;
  }
  RecordingCrossPromo* unit = nullptr;
};
}  // namespace

TEST(CrossPromoSize, FollowsTheAspectRatioWhateverTheOrientation) {
  struct Case {
    float w, h, width, x, y;
  };
  for (const Case c : {Case{1080, 2340, 30.1f, 30.1f, 24.97f}, Case{2340, 1080, 30.1f, 30.1f, 24.97f},
                       Case{1536, 2048, 20.1f, 20.1f, 28.96f}, Case{1080, 2333.f, 30.0f, 30.0f, 25.0f}}) {
    // Longer side over shorter, so 1080 x 2340 and 2340 x 1080 both give 2.167.
    const float ratio = std::max(c.w, c.h) / std::min(c.w, c.h);
    // The first value belongs to tall screens, the second to squat ones. The result is not held
    // between the two: at 2.167 it is 30.08, a little past 30.
    EXPECT_NEAR(Custom_Marlet_CrossPromo::Interpolate(30, 20, ratio), c.width, 0.05f) << c.w << "x" << c.h;
    EXPECT_NEAR(Custom_Marlet_CrossPromo::Interpolate(25, 29, ratio), c.y, 0.05f) << c.w << "x" << c.h;
  }
}

TEST_F(CrossPromoTest, StartShowsTheFullScreenPromotionOnlyWhenTheRecordAllowsIt) {
  Custom_Marlet_CrossPromo& promo = Make(0);
  ASSERT_EQ(unit->calls.size(), 1u);
  EXPECT_EQ(unit->calls[0], "Initialize");
  XML_CONSTANTS::instance->VARIABLE.CROSSPROMO_V2_ENABLED = 1;  // a later tuning update changes nothing
  XML_CONSTANTS::instance->OnRemoteConfigUpdate();
  Frames(2);
  EXPECT_EQ(unit->Count("LoadAndShowFullScreen"), 0u);
  // The card takes the computed place, square, turned by -10 degrees.
  Screen::SetResolution(1080, 2340, false);
  // Has to follow the new resolution and come before the show, which uses the place computed here:
  // 30.08 for x, width and height, and 24.97 for y.
  promo.UpdateSize();
  promo.TestCrossPromo_Visual();
  EXPECT_EQ(unit->calls.back(), "ShowMRec 30.0797 24.9681 30.0797 30.0797 -10");
  // screenWidth holds the longer side here, though the screen was set 1080 wide.
  EXPECT_EQ(promo.screenWidth, 2340);
  EXPECT_EQ(promo.screenHeight, 1080);

  StartEngine();
  Make(1);
  ASSERT_EQ(unit->calls.size(), 2u);
  EXPECT_EQ(unit->calls[0], "Initialize");
  EXPECT_EQ(unit->calls[1], "LoadAndShowFullScreen");
}

TEST_F(CrossPromoTest, DelayedShowsWaitForTheSecondRequestAndHidingCancelsThem) {
  Custom_Marlet_CrossPromo& promo = Make(0);
  promo.ShowCrossPromoDealy(1);
  // The first request only raises counter; the second, which brings it to 2, starts the wait.
  EXPECT_FALSE(promo.isShowPending());
  promo.ShowCrossPromoDealy(1);
  EXPECT_TRUE(promo.isShowPending());
  EXPECT_EQ(promo.counter, 2);
  Advance(1.1);
  EXPECT_FALSE(promo.isShowPending());
  promo.ShowCrossPromo_Visual();
  EXPECT_TRUE(promo.isShowPending());
  promo.HideCrossPromo_Visual();
  EXPECT_FALSE(promo.isShowPending());
  EXPECT_EQ(unit->calls.back(), "HideMRec");
}

TEST_F(HeadlessFixture, ScreenEventsReachTheCrossPromotionByTargetAction) {
  struct Case {
    Action action;
    bool useKelEvent;
    const char* heard;  // after the screen's enable event and its switching off
  };
  // SHOW passes enable on as E and disable as D, HIDE swaps them, and ONLYHIDE gives no E. With
  // useKelEvent off, the invoked enable event is not passed on and D alone is heard.
  for (const Case c : {Case{Action::SHOW, true, "ED"}, Case{Action::HIDE, true, "DE"},
                       Case{Action::ONLYHIDE, true, "D"}, Case{Action::SHOW, false, "D"}}) {
    StartEngine();
    scene().BeginLoad();
    GameObject& panel = scene().CreateObject("Panel");
    auto& events = panel.AddComponent<Kel_Events>();
    auto& promo = panel.AddComponent<kel_crosspromo>();
    promo.TARGETACTION = c.action;
    promo.useKelEvent = c.useKelEvent;
    std::string heard;
    auto e = promo.c_OnEnable.Subscribe([&] { heard += "E"; });
    auto d = promo.c_OnDisable.Subscribe([&] { heard += "D"; });
    scene().EndLoad();
    Frames(1);
    // Forgets whatever loading and the first frame raised, so that only the two steps below count.
    heard.clear();
    events.c_OnEnable.Invoke();
    panel.SetActive(false);  // the screen's direct disable, and the component's own
    EXPECT_EQ(heard, c.heard) << static_cast<int>(c.action) << c.useKelEvent;
  }
}
