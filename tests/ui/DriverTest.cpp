/*
 * Drives a small menu through the automation driver's text commands and checks both the JSON
 * answers and the effect on the widgets. The fixture builds a button, a toggle, a filled image and
 * a label under Canvas/Menu, and its listeners record presses in plays and soundOn. Commands name
 * widgets by path or by screen position, and a refused click answers with ok false and a reason.
 * An open message box refuses clicks on what it covers until it is answered.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/AutomationDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/NativePopups.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "scene/UiBuilder.h"
#include "support/HeadlessFixture.h"

using nlohmann::json;

namespace {
class DriverTest : public HeadlessFixture {
 protected:
  // Sends the command as text and parses the text that comes back, so a test covers the serialised
  // form too; an answer that is not valid JSON throws and fails the test.
  json Run(const json& cmd) { return json::parse(driver->Execute(cmd.dump())); }

  void SetUp() override {
    HeadlessFixture::SetUp();
    driver = std::make_unique<AutomationDriver>(*engine);
    GameObject& canvas = UiBuilder::MakeCanvas(scene());
    GameObject& menu = UiBuilder::MakeRect(scene(), canvas, "Menu", {0.5f, 0.5f}, {}, {800, 800});
    // With centred anchors and no offset in a centred menu, Play sits in the middle of the screen,
    // which the touch test relies on.
    GameObject& play = UiBuilder::MakeRect(scene(), menu, "Play", {0.5f, 0.5f}, {}, {300, 120});
    play.AddComponent<Button>().onClick.Add([this] { ++plays; });
    play.AddComponent<RichText>().text = "<sprite=0> 250";
    GameObject& sound = UiBuilder::MakeRect(scene(), menu, "Sound", {0.5f, 0}, {}, {200, 100});
    sound.AddComponent<Toggle>().onValueChanged.Add([this](bool on) { soundOn = on; });
    UiBuilder::MakeRect(scene(), menu, "Progress", {0.5f, 1}, {}, {600, 40}).AddComponent<Image>().SetFillAmount(0.25f);
    UiBuilder::MakeRect(scene(), menu, "Title", {0.5f, 1}, {}, {600, 40}).AddComponent<Text>().text = "Level 3";
  }

  std::unique_ptr<AutomationDriver> driver;
  int plays = 0;
  bool soundOn = false;
};
}  // namespace

TEST_F(DriverTest, ClickPressesButtonsAndTogglesByPath) {
  EXPECT_EQ(Run({{"cmd", "click"}, {"path", "Canvas/Menu/Play"}}), json({{"ok", true}}));
  EXPECT_EQ(plays, 1);
  EXPECT_TRUE(Run({{"cmd", "click"}, {"path", "Canvas/Menu/Sound"}})["ok"]);
  EXPECT_TRUE(soundOn);
  EXPECT_EQ(Run({{"cmd", "find"}, {"path", "Canvas/Menu/Sound"}})["isOn"], true);
}

TEST_F(DriverTest, ClickRefusesWhatAPlayerCouldNotTap) {
  struct Case {
    const char* path;
    std::function<void(Scene&)> setUp;
    const char* error;
  };
  // The hidden cases switch off the parent or the canvas and leave Play's own active flag on, so
  // the driver has to look up the hierarchy to refuse them.
  const std::vector<Case> cases = {
      {"Canvas/Menu/Nothing", [](Scene&) {}, "no object at Canvas/Menu/Nothing"},
      {"Canvas/Menu/Title", [](Scene&) {}, "no button or toggle at Canvas/Menu/Title"},
      {"Canvas/Menu/Play", [](Scene& s) { s.Find("Canvas/Menu")->SetActive(false); }, "Canvas/Menu/Play is hidden"},
      {"Canvas/Menu/Play", [](Scene& s) { s.Find("Canvas")->GetComponent<Canvas>()->SetEnabled(false); },
       "Canvas/Menu/Play is hidden"},
      {"Canvas/Menu/Play", [](Scene& s) { s.Find("Canvas/Menu/Play")->GetComponent<Button>()->interactable = false; },
       "Canvas/Menu/Play is not interactable"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    // Each case gets a fresh engine and menu, since the set-up steps hide or disable things that
    // the next case needs. SetUp does not reset plays, so the zero check below covers the earlier
    // cases as well.
    TearDown();
    SetUp();
    c.setUp(scene());
    const json answer = Run({{"cmd", "click"}, {"path", c.path}});
    // Comparing the whole object also fails on a missing or an additional field.
    EXPECT_EQ(answer, json({{"ok", false}, {"error", c.error}}));
    EXPECT_EQ(plays, 0);
  }
}

TEST_F(DriverTest, FindReportsTextToggleStateAndFill) {
  const json play = Run({{"cmd", "find"}, {"path", "Canvas/Menu/Play"}});
  EXPECT_EQ(play["active"], true);
  EXPECT_EQ(play["text"], "<sprite=0> 250");
  EXPECT_EQ(play["interactable"], true);
  EXPECT_EQ(Run({{"cmd", "find"}, {"path", "Canvas/Menu/Sound"}})["isOn"], false);
  // 0.25 is exact in binary, so the fill survives the change from float to double unrounded.
  EXPECT_DOUBLE_EQ(Run({{"cmd", "find"}, {"path", "Canvas/Menu/Progress"}})["fill"].get<double>(), 0.25);
  EXPECT_EQ(Run({{"cmd", "find"}, {"path", "Canvas/Menu/Title"}})["text"], "Level 3");
}

// The driver's touch command reaches widgets through the same routing as a finger.
TEST_F(DriverTest, TouchCommandsPressButtons) {
  // (540, 960) is the centre of the 1080×1920 screen, where Play lies; time then has to advance
  // before the press is checked.
  Run({{"cmd", "touch"}, {"phase", "down"}, {"x", 540}, {"y", 960}});
  Run({{"cmd", "touch"}, {"phase", "up"}, {"x", 540}, {"y", 960}});
  Run({{"cmd", "advance"}, {"seconds", 0.1}});
  EXPECT_EQ(plays, 1);
}

// A message box blocks clicks until the driver presses one of its buttons.
TEST_F(DriverTest, PopupCommandShowsAndAnswersMessageBoxes) {
  // Without "press" the command only reports; with it, it answers the box by the button's label.
  EXPECT_EQ(Run({{"cmd", "popup"}}), json({{"ok", true}, {"busy", false}, {"messageBoxes", 0}}));
  bool retried = false;
  NativePopups::ShowMessageBox("Sorry, video not available right now", "",
                               {{"OK", nullptr}, {"Retry", [&] { retried = true; }}});
  EXPECT_EQ(Run({{"cmd", "click"}, {"path", "Canvas/Menu/Play"}})["error"], "a popup covers Canvas/Menu/Play");
  const json shown = Run({{"cmd", "popup"}});
  EXPECT_EQ(shown["title"], "Sorry, video not available right now");
  EXPECT_EQ(shown["buttons"], json({"OK", "Retry"}));
  EXPECT_EQ(Run({{"cmd", "popup"}, {"press", "Later"}})["error"], "the message box has no button Later");
  // Retry closes the box, bringing the count to 0, and runs its callback. A label that does not
  // exist, such as Later above, leaves the box open.
  EXPECT_EQ(Run({{"cmd", "popup"}, {"press", "Retry"}})["messageBoxes"], 0);
  EXPECT_TRUE(retried);
  EXPECT_TRUE(Run({{"cmd", "click"}, {"path", "Canvas/Menu/Play"}})["ok"]);
  // One press in total: the click refused while the box was open was not kept for later.
  EXPECT_EQ(plays, 1);
}
