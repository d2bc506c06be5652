#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/NavigationTrigger.h"
#include "support/HeadlessFixture.h"
#include "ui/Android_Back_Button.h"
#include "ui/Android_Back_Button_Manager.h"

namespace {
// Two panels, each on its own canvas with a marked close button that counts its clicks; the
// second close button also carries a navigation trigger.
class BackButtonTest : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    scene().BeginLoad();
    for (int i = 0; i < 2; ++i) {
      GameObject& canvas = scene().CreateObject("Canvas" + std::to_string(i));
      canvases[i] = &canvas.AddComponent<Canvas>();
      GameObject& close = scene().CreateObject("Close", &canvas.transform());
      buttons[i] = &close.AddComponent<Button>();
      if (i == 1) trigger = &close.AddComponent<NavigationTrigger>();
      close.AddComponent<Android_Back_Button>();
      buttons[i]->onClick.Add([this, i] { ++clicks[i]; });  // goes with the button
    }
    manager = &scene().CreateObject("Manager").AddComponent<Android_Back_Button_Manager>();
    for (Button* b : buttons) manager->backButtons.push_back(b->GetComponent<Android_Back_Button>()->handle());
    scene().EndLoad();
    Frames(1);
  }
  // The key goes down in one frame and comes up in the next.
  void PressBack() {
    Input::QueueKey(KeyCode::Escape);
    Frames(2);
  }

  Canvas* canvases[2] = {};
  Button* buttons[2] = {};
  NavigationTrigger* trigger = nullptr;
  Android_Back_Button_Manager* manager = nullptr;
  int clicks[2] = {};
};
}  // namespace

TEST_F(BackButtonTest, TheKeyPressesTheOneShownButtonAndNothingElse) {
  struct Case {
    const char* what;
    bool shown0, canvas0, shown1;
    int clicks0, clicks1;
  };
  // A button whose canvas is off does not count as shown, even while its object is active: the
  // last two flags of case three leave no candidate, and in case four the second button becomes
  // the only one.
  for (const Case c : {
           Case{"both shown", true, true, true, 0, 0},
           Case{"only the first", true, true, false, 1, 0},
           Case{"first's canvas off, second hidden", true, false, false, 0, 0},
           Case{"first's canvas off, second shown", true, false, true, 0, 1},
           Case{"none shown", false, true, false, 0, 0},
       }) {
    // The cases share one scene, so the counts are cleared and all three flags set each time;
    // otherwise a case would inherit the state of the one before.
    clicks[0] = clicks[1] = 0;
    buttons[0]->gameObject().SetActive(c.shown0);
    canvases[0]->SetEnabled(c.canvas0);
    buttons[1]->gameObject().SetActive(c.shown1);
    PressBack();
    EXPECT_EQ(clicks[0], c.clicks0) << c.what;
    EXPECT_EQ(clicks[1], c.clicks1) << c.what;
  }
  buttons[1]->gameObject().SetActive(true);
  Frames(3);  // no key, no press
  EXPECT_EQ(clicks[1], 0);
}

// Held down for frames, the key presses nothing; its release presses the shown button once.
TEST_F(BackButtonTest, TheKeyActsWhenItIsReleased) {
  buttons[1]->gameObject().SetActive(false);
  Input::QueueKey(KeyCode::Escape, Input::Phase::Down);
  Frames(3);
  EXPECT_EQ(clicks[0], 0);
  Input::QueueKey(KeyCode::Escape, Input::Phase::Up);
  Frames(1);
  EXPECT_EQ(clicks[0], 1);
  Frames(2);
  EXPECT_EQ(clicks[0], 1);
}

TEST_F(BackButtonTest, AButtonThatIsNotInteractableStillReachesItsNavigationTrigger) {
  buttons[0]->gameObject().SetActive(false);
  PressBack();
  EXPECT_EQ(clicks[1], 1);
  EXPECT_EQ(trigger->firedCount(), 1);  // through the button's click, once
  buttons[1]->interactable = false;
  PressBack();
  EXPECT_EQ(clicks[1], 1);
  // The trigger's count rises from 1 to 2 while the clicks stay at 1, so this firing did not come
  // through onClick.
  EXPECT_EQ(trigger->firedCount(), 2);
}
