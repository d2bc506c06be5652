/*
 * Exercises the screen manager in a tiny scene parsed from JSON, holding a touch area and a fade
 * image. A press goes from the pointer to the touch area, through the calls named in the JSON to
 * the manager, and out through its static events to listeners that fill touches and taps. Fades
 * are started by direct calls and followed by advancing time and reading the image's alpha.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/DataNode.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scene/ScreenLoader.h"
#include "scene/UiActions.h"
#include "scene/UiBuilder.h"
#include "support/HeadlessFixture.h"
#include "ui/UI_Screen_Manager.h"

namespace {
// The screen manager with the touch area bound to it as the game's scene data binds it, and
// the full-screen fade image.
class ScreenManagerTest : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    // Registered before loading, so the call names in the JSON already have actions to refer to.
    UiActions::Register();
    scene().BeginLoad();
    ScreenLoader::Load(scene(), DataNode::Parse(R"({"canvases": [{"name": "Canvas", "children": [
      {"name": "TouchDetector", "kind": "touchArea", "events": {
        "onTouch": [{"call": "UI_Screen_Manager.OnTouchDetect"}],
        "onClick": [{"call": "UI_Screen_Manager.TouchDetectClicked"}]}},
      {"name": "Fade", "kind": "image", "stretch": true, "color": [1, 1, 1, 0]}]}]})",
                                                "touch.json"));
    manager = &scene().CreateObject("UI_Screen_Manager").AddComponent<UI_Screen_Manager>();
    manager->fade.fadeSpr = scene().Find("Canvas/Fade")->GetComponent<Image>();
    scene().EndLoad();
    UI_Screen_Manager::onTouchDetectPressed->Add([this](bool s) { touches.push_back(s); });
    UI_Screen_Manager::onTouchDetectClicked->Add([this] { ++taps; });
  }

  float alpha() const { return manager->fade.fadeSpr->color.a; }

  UI_Screen_Manager* manager = nullptr;
  std::vector<bool> touches;
  int taps = 0;
};
}  // namespace

TEST_F(ScreenManagerTest, PressThenReleaseRaisesTheTouchEventTwiceAndLeavesTheFlagFalse) {
  Press(540, 960);
  Frames(1);
  EXPECT_TRUE(UI_Screen_Manager::isTouchDetectPressed);
  Release(540, 960);
  Frames(1);
  EXPECT_EQ(touches, (std::vector<bool>{true, false}));
  EXPECT_FALSE(UI_Screen_Manager::isTouchDetectPressed);
  EXPECT_EQ(taps, 1);
}

TEST_F(ScreenManagerTest, ClassWideEventsEndWithTheirManager) {
  // The fixture's manager pointer is stale from here on; the static event objects remain, without
  // their listeners.
  StartEngine();  // a new scene without a screen manager
  EXPECT_EQ(UI_Screen_Manager::instance, nullptr);
  EXPECT_EQ(UI_Screen_Manager::onTouchDetectPressed->listenerCount(), 0u);
  EXPECT_EQ(UI_Screen_Manager::onTouchDetectClicked->listenerCount(), 0u);
}

TEST_F(ScreenManagerTest, FadeCoversAfterItsDurationAndClearsAQuarterSecondAfterTheSecondHalf) {
  // The alpha passed in, 0x10, does not show: the fade runs from 0 to 1. It takes 0.3 s in, 0.25 s
  // covered and 0.3 s out, so the check at 0.5 s falls in the pause and the one at 0.8 s on the
  // way out.
  manager->DoFade(Color::FromBytes(0x20, 0x20, 0x20, 0x10), 0.3f);
  EXPECT_EQ(alpha(), 0);
  EXPECT_NEAR(manager->fade.fadeSpr->color.r, 0x20 / 255.0f, 1e-5f);
  Advance(0.15);
  EXPECT_NEAR(alpha(), 0.5f, 0.07f);  // linear on the way in
  Advance(0.15);
  EXPECT_FLOAT_EQ(alpha(), 1);  // covered at 0.3 s
  Advance(0.2);
  EXPECT_FLOAT_EQ(alpha(), 1);  // the pause before the way back
  Advance(0.3);
  EXPECT_GT(alpha(), 0);
  Advance(0.05);
  EXPECT_FLOAT_EQ(alpha(), 0);  // clear 0.85 s after it began
}

TEST_F(ScreenManagerTest, EveryFadeAndFlashStartsAndEndsWhereItSays) {
  struct Case {
    const char* name;
    void (*run)(UI_Screen_Manager&);
    float first;     // alpha right after the call
    double halfway;  // seconds until the midpoint check
    float mid;
    double end;  // seconds until it is over
    float last;
  };
  // The delayed flash holds 0.8 through its 0.5 s delay, so the check at 0.4 s still expects 0.8,
  // and the end is 0.5 + 0.4 = 0.9 s.
  const Case cases[] = {
      {"forward", [](UI_Screen_Manager& m) { m.DoFadeForward(Color::white(), 0.45f); }, 0, 0.225, 0.5f, 0.45, 1},
      {"backward", [](UI_Screen_Manager& m) { m.DoFadeBackward(Color::white(), 0.54f); }, 1, 0.27, 0.5f, 0.54, 0},
      {"flash", [](UI_Screen_Manager& m) { m.DoFlash(Color::white(), 0.4f, 0.8f); }, 0.8f, 0.2, 0.4f, 0.4, 0},
      {"delayed flash", [](UI_Screen_Manager& m) { m.DoFlash(Color::white(), 0.4f, 0.8f, 0.5f); }, 0.8f, 0.4, 0.8f, 0.9,
       0},
  };
  for (const Case& c : cases) {
    // No case starts at alpha 0.3 or uses black, so a call that left the image untouched would
    // fail the next two checks.
    manager->fade.fadeSpr->color = Color(0, 0, 0, 0.3f);
    c.run(*manager);
    EXPECT_FLOAT_EQ(alpha(), c.first) << c.name;
    EXPECT_EQ(manager->fade.fadeSpr->color.r, 1) << c.name;
    Advance(c.halfway);
    EXPECT_NEAR(alpha(), c.mid, 0.07f) << c.name;
    // Runs the rest of the fade plus two 1/60 s frames, so it is over before the next case reuses
    // the image.
    Advance(c.end - c.halfway + 2.0 / 60);
    EXPECT_FLOAT_EQ(alpha(), c.last) << c.name;
  }
}
