/*
 * Checks a button component that locks itself after a click and runs a list of actions, each with
 * its own delay. Taps go through simulated touches, the actions append to calls, and the tests
 * step time past the delay and the cooldown in turn.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "scene/UiBuilder.h"
#include "support/HeadlessFixture.h"
#include "ui/Kel_Button.h"

namespace {
class KelButtonTest : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    scene().BeginLoad();
    GameObject& canvas = UiBuilder::MakeCanvas(scene());
    panel = &UiBuilder::MakeRect(scene(), canvas, "Panel", {0.5f, 0.5f}, {}, {800, 800});
    GameObject& obj = UiBuilder::MakeRect(scene(), *panel, "Button", {0.5f, 0.5f}, {}, {300, 150});
    obj.AddComponent<Image>();
    button = &obj.AddComponent<Button>();
    k = &obj.AddComponent<Kel_Button>();
    // The 0.5 s cooldown outlasts the 0.3 s delay below, so the late action falls due while the
    // button is still locked.
    k->waitTime = 0.5f;
    k->clickEvents.resize(2);
    k->clickEvents[0].OnClick.Add([this] { calls.push_back("now"); });
    k->clickEvents[1].actionDealy = 0.3f;
    k->clickEvents[1].OnClick.Add([this] { calls.push_back("later"); });
    scene().EndLoad();
  }

  void Tap() {
    // The screen centre, where the centred panel puts the button.
    Press(540, 960);
    Release(540, 960);
    Frames(2);
  }

  GameObject* panel = nullptr;
  Button* button = nullptr;
  Kel_Button* k = nullptr;
  std::vector<std::string> calls;
};
}  // namespace

TEST_F(KelButtonTest, TwoTapsWithinTheWaitFireOnceAndTheDelayedActionFollows) {
  Tap();
  EXPECT_EQ(calls, (std::vector<std::string>{"now"}));
  EXPECT_FALSE(button->interactable);
  k->ManualInvoke();  // a second click that the cooldown ignores, however it arrives
  Tap();
  Advance(0.35);
  EXPECT_EQ(calls, (std::vector<std::string>{"now", "later"}));
  // About 0.55 s after the first tap, past the cooldown; the ignored clicks did not extend it.
  Advance(0.2);
  EXPECT_TRUE(button->interactable);
  Tap();
  EXPECT_EQ(calls.size(), 3u);
}

TEST_F(KelButtonTest, AButtonHiddenDuringItsCooldownComesBackUsableAndStillRunsItsLateAction) {
  Tap();
  // Hiding the parent leaves the button's own flag on. The late action still has to run while
  // hidden, and the lock must be gone on return.
  panel->SetActive(false);
  Advance(0.6);
  panel->SetActive(true);
  EXPECT_TRUE(button->interactable);
  EXPECT_EQ(calls, (std::vector<std::string>{"now", "later"}));
}
