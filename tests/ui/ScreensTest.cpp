/*
 * Loads whole screen descriptions from JSON text and checks what they do once running. Clicks go
 * through the widgets to triggers or event calls, which show and hide screens, and the tests then
 * advance time past the described durations to see the animations start, peak and settle. The last
 * test feeds in faulty descriptions and expects each error to point at the exact field.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/DataNode.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/TweenAnimation.h"
#include "platform/ui/UiScreen.h"
#include "scene/ScreenLoader.h"
#include "scene/UiActions.h"
#include "support/HeadlessFixture.h"
#include "ui/Kel_Events.h"

namespace {
// Two screens, a window over a dim with a close button, and the triggers between them.
constexpr const char* kScreens = R"({
  "canvases": [{"name": "Canvas", "children": [
    {"name": "Menu", "kind": "group", "stretch": true, "children": [
      {"name": "Open", "kind": "roundButton", "icon": "Gear", "size": [150, 150]},
      {"name": "Play", "kind": "button", "role": "main", "text": "PLAY", "pos": [0, -400], "size": [500, 150]}]},
    {"name": "Hud", "kind": "group", "stretch": true},
    {"name": "Window", "kind": "group", "stretch": true,
     "components": {"Kel_Events": {"disableTime": 0.2, "c_OnDisable": [{"call": "UiScreen.PlayHide"}]}},
     "children": [
       {"name": "Dim", "kind": "dim"},
       {"name": "Panel", "kind": "panel", "size": [800, 800], "children": [
         {"name": "Sound", "kind": "switch"},
         {"name": "Close", "kind": "roundButton", "role": "close", "icon": "Close", "anchor": [1, 1],
          "size": [120, 120], "events": {"onClick": [{"call": "Kel_Events.CustomDisable",
                                                       "target": "Canvas/Window"}]}}]}]}]}],
  "screens": [
    {"name": "Menu", "path": "Canvas/Menu", "shown": true, "hide": {"duration": 0.2, "fade": 0}},
    {"name": "Hud", "path": "Canvas/Hud", "show": {"duration": 0.3, "slide": [0, 200], "fade": 0}},
    {"name": "Window", "path": "Canvas/Window", "content": "Canvas/Window/Panel",
     "show": {"duration": 0.3, "scale": 0, "overshoot": 0.05, "fade": 0},
     "hide": {"duration": 0.18, "scale": 0.6, "fade": 0}}],
  "triggers": [
    {"path": "Canvas/Menu/Play", "steps": [{"hide": "Menu"}, {"show": "Hud"}]},
    {"path": "Canvas/Menu/Open", "steps": [{"show": "Window"}]}]})";

class ScreensTest : public HeadlessFixture {
 protected:
  // The actions are registered first because the data refers to them by name. If the loader
  // throws, EndLoad here is skipped and the caller has to close the load itself.
  void Load(const std::string& text) {
    UiActions::Register();
    scene().BeginLoad();
    ScreenLoader::Load(scene(), DataNode::Parse(text, "screens.json"));
    scene().EndLoad();
  }
  GameObject& At(const std::string& path) {
    GameObject* o = scene().Find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  // Reads x alone, which is enough for the uniform scales in the data above.
  float Scale(const std::string& path) { return At(path).transform().localScale().x; }
};
}  // namespace

TEST_F(ScreensTest, ATriggerHidesOneScreenAfterItsAnimationAndShowsTheOther) {
  Load(kScreens);
  // Only Menu is marked as shown in the data, so the other screens start switched off.
  EXPECT_TRUE(At("Canvas/Menu").activeSelf());
  EXPECT_FALSE(At("Canvas/Hud").activeSelf());
  ASSERT_EQ(Click("Canvas/Menu/Play"), "");
  // The show step does not wait for the hide step: Hud is already active, at the start of its
  // fade, while Menu still has its 0.2 s hide to play.
  EXPECT_TRUE(At("Canvas/Hud").activeSelf());
  EXPECT_EQ(At("Canvas/Hud").GetComponent<OpacityGroup>()->alpha, 0);
  // This turns false when the hide begins, not when the object is finally switched off.
  EXPECT_FALSE(UiScreen::Find("Menu")->isShown());
  EXPECT_NE(Click("Canvas/Menu/Play"), "");  // a screen on its way out takes no input
  // Long enough for both animations, which run side by side: 0.2 s for Menu's hide and 0.3 s for
  // Hud's show.
  Advance(0.35);
  EXPECT_FALSE(At("Canvas/Menu").activeSelf());
  EXPECT_EQ(At("Canvas/Hud").GetComponent<OpacityGroup>()->alpha, 1);
  // The show slides in from an offset of 200 units, so a zero position means the slide has run its
  // full course.
  EXPECT_EQ(At("Canvas/Hud").transform().localPosition(), Vector3{});
  // Put back to its resting look once off, so switching it on directly shows it whole.
  EXPECT_EQ(At("Canvas/Menu").GetComponent<OpacityGroup>()->alpha, 1);
}

TEST_F(ScreensTest, AWindowPopsOpenPastItsSizeAndClosesWithItsPanelsHideAnimation) {
  Load(kScreens);
  ASSERT_EQ(Click("Canvas/Menu/Open"), "");
  // The screen's content path names the panel, so the scale is applied there and not to the window
  // that also holds the dim.
  EXPECT_EQ(Scale("Canvas/Window/Panel"), 0);
  float peak = 0;
  // Sampled frame by frame because the overshoot is brief; reading only the end would miss it. An
  // overshoot of 0.05 should put the peak at 1 + 0.05 = 1.05, and the run is long enough to settle
  // back to 1.
  for (int i = 0; i < 24; ++i) {
    Frames(1);
    peak = std::max(peak, Scale("Canvas/Window/Panel"));
  }
  EXPECT_NEAR(peak, 1.05f, 0.01f);
  EXPECT_FLOAT_EQ(Scale("Canvas/Window/Panel"), 1);

  // The button calls CustomDisable on the window, whose c_OnDisable list plays the hide animation.
  // The object goes off after disableTime, 0.2 s, which leaves room for the 0.18 s hide to finish
  // first.
  ASSERT_EQ(Click("Canvas/Window/Panel/Close"), "");
  Advance(0.1);
  EXPECT_LT(Scale("Canvas/Window/Panel"), 1);
  EXPECT_TRUE(At("Canvas/Window").activeSelf());
  // Now 0.25 s after the click, past both the hide and the disable time.
  Advance(0.15);
  EXPECT_FALSE(At("Canvas/Window").activeSelf());
  // The hide shrinks the panel to 0.6, so a scale of 1 shows that its resting size was put back
  // afterwards.
  EXPECT_FLOAT_EQ(Scale("Canvas/Window/Panel"), 1);
}

TEST_F(ScreensTest, ASwitchsKnobSlidesOverAndBackWithItsToggle) {
  Load(kScreens);
  ASSERT_EQ(Click("Canvas/Menu/Open"), "");
  // Lets the window's 0.3 s show animation finish before the switch is used.
  Advance(0.4);
  const float off = At("Canvas/Window/Panel/Sound/Knob").transform().localPosition().x;
  ASSERT_EQ(Click("Canvas/Window/Panel/Sound"), "");
  // The On child follows the toggle's state at once, so it is checked before the knob is given
  // time to slide.
  EXPECT_TRUE(At("Canvas/Window/Panel/Sound/On").activeSelf());
  Advance(0.3);
  const float on = At("Canvas/Window/Panel/Sound/Knob").transform().localPosition().x;
  EXPECT_NEAR(on - off, 98, 0.5f);
  ASSERT_EQ(Click("Canvas/Window/Panel/Sound"), "");
  Advance(0.3);
  // Compared with the position measured at the start, so any drift over a round trip would show.
  EXPECT_NEAR(At("Canvas/Window/Panel/Sound/Knob").transform().localPosition().x, off, 0.5f);
  EXPECT_FALSE(At("Canvas/Window/Panel/Sound/On").activeSelf());
}

TEST_F(ScreensTest, BadScreenDataNamesTheFileAndTheField) {
  struct Case {
    const char* data;
    const char* field;
  };
  // Each row holds one mistake and the path expected for it. A wrong value or unknown key is named
  // itself, but CustomDisable with no target, on an object without Kel_Events, is reported for the
  // whole call entry, since no single field in it is wrong.
  const Case cases[] = {
      {R"({"canvases": [{"name": "C", "children": [{"name": "A", "kind": "slider"}]}]})",
       "canvases[0].children[0].kind"},
      {R"({"canvases": [{"name": "C", "children": [{"name": "A", "kind": "group", "colour": "#fff"}]}]})",
       "canvases[0].children[0].colour"},
      {R"({"canvases": [{"name": "C", "children": [{"name": "A", "kind": "icon", "icon": "Comet"}]}]})",
       "canvases[0].children[0].icon"},
      {R"({"canvases": [{"name": "C", "children": [{"name": "A", "kind": "button", "role": "shiny"}]}]})",
       "canvases[0].children[0].role"},
      {R"({"canvases": [{"name": "C", "children": [{"name": "A", "kind": "button",
           "events": {"onClick": [{"call": "Kel_Events.Close"}]}}]}]})",
       "canvases[0].children[0].events.onClick[0].call"},
      {R"({"canvases": [{"name": "C", "children": [{"name": "A", "kind": "button",
           "events": {"onClick": [{"call": "Kel_Events.CustomDisable"}]}}]}]})",
       "canvases[0].children[0].events.onClick[0]"},
      {R"({"canvases": [{"name": "C", "children": [{"name": "A", "kind": "group",
           "components": {"Kel_Events": {"c_OnEnable": [{"call": "UiScreen.Show", "target": "C/B"}]}}}]}]})",
       "canvases[0].children[0].components.Kel_Events.c_OnEnable[0].target"},
      {R"({"canvases": [{"name": "C", "children": [{"name": "A", "kind": "group",
           "components": {"Kel_Event": {}}}]}]})",
       "canvases[0].children[0].components.Kel_Event"},
      {R"({"canvases": [{"name": "C", "children": [{"name": "A", "kind": "group"}]}],
           "screens": [{"name": "A", "path": "C/A", "show": {"ease": "OutBounc"}}]})",
       "screens[0].show.ease"},
      {R"({"canvases": [{"name": "C", "children": [{"name": "A", "kind": "group"}]}],
           "triggers": [{"path": "C/A", "steps": [{"show": "Store"}]}]})",
       "triggers[0].steps[0].show"},
  };
  for (const Case& c : cases) {
    // Every row gets a new engine, so objects left by the previous half-finished load cannot
    // affect it.
    StartEngine();
    try {
      Load(c.data);
      ADD_FAILURE() << "accepted " << c.data;
    } catch (const DataError& e) {
      const std::string what = e.what();
      // The closing quote is part of the match, so a path that merely begins with the expected one
      // does not pass.
      EXPECT_NE(what.find("screens.json: field '" + std::string(c.field) + "'"), std::string::npos) << what;
    }
    // Closes the load that the exception left open inside Load.
    scene().EndLoad();
  }
}
