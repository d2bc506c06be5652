#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/NativePopups.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/TouchArea.h"
#include "platform/ui/UiEventSystem.h"
#include "scene/UiBuilder.h"
#include "support/HeadlessFixture.h"

namespace {
// A HUD over a full-screen touch area: two overlapping buttons in the middle of the screen
// (Front drawn above Back) and a toggle at the bottom.
class PointerTest : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    touches.clear();
    clicks.clear();
    toggles.clear();
    taps = 0;
    canvas = &UiBuilder::MakeCanvas(scene());
    GameObject& area = UiBuilder::MakeFullScreen(scene(), *canvas, "TouchArea");
    touch = &area.AddComponent<TouchArea>();
    touch->onTouch.Add([this](bool down) { touches.push_back(down); });
    touch->onClick.Add([this] { ++taps; });
    back = &AddButton("Back", {0, 0});
    front = &AddButton("Front", {100, 0});
    GameObject& t = UiBuilder::MakeRect(scene(), *canvas, "Toggle", {0.5f, 0}, {0, 200}, {200, 100});
    toggle = &t.AddComponent<Toggle>();
    toggle->onValueChanged.Add([this](bool on) { toggles.push_back(on); });
  }

  Button& AddButton(const std::string& name, Vector2 pos) {
    GameObject& obj = UiBuilder::MakeRect(scene(), *canvas, name, {0.5f, 0.5f}, pos, {300, 200});
    obj.AddComponent<Image>();
    Button& b = obj.AddComponent<Button>();
    b.onClick.Add([this, name] { clicks.push_back(name); });
    return b;
  }

  // Moves a held pointer in `steps` frames.
  void DragTo(Vector2 from, Vector2 to, int steps) {
    for (int i = 1; i <= steps; ++i) {
      Drag(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
      Frames(1);
    }
  }

  void Tap(float x, float y) {
    Press(x, y);
    Release(x, y);
    Frames(2);
  }

  GameObject* canvas = nullptr;
  TouchArea* touch = nullptr;
  Button* back = nullptr;
  Button* front = nullptr;
  Toggle* toggle = nullptr;
  std::vector<bool> touches;
  std::vector<std::string> clicks;
  std::vector<bool> toggles;
  int taps = 0;
};
}  // namespace

TEST_F(PointerTest, TopmostInteractableWidgetTakesThePress) {
  struct Case {
    const char* what;
    std::function<void()> setUp;
    Vector2 at;
    UiEventSystem::Target kind;
    const char* name;  // object that takes it
  };
  const std::vector<Case> cases = {
      {"overlap goes to the one drawn last", [] {}, {600, 960}, UiEventSystem::Target::Button, "Front"},
      {"only the lower one here", [] {}, {420, 960}, UiEventSystem::Target::Button, "Back"},
      {"a non-interactable button lets the press through",
       [this] { front->interactable = false; },
       {600, 960},
       UiEventSystem::Target::Button,
       "Back"},
      {"an opacity group that does not block is passed through",
       [this] { front->gameObject().AddComponent<OpacityGroup>().blocksRaycasts = false; },
       {600, 960},
       UiEventSystem::Target::Button,
       "Back"},
      {"a locked opacity group hands the press to the touch area",
       [this] {
         front->gameObject().SetActive(false);
         back->gameObject().AddComponent<OpacityGroup>().interactable = false;
       },
       {600, 960},
       UiEventSystem::Target::TouchArea,
       "TouchArea"},
      {"a blocking backdrop stops it",
       [this] {
         GameObject& shade = UiBuilder::MakeFullScreen(scene(), *canvas, "Shade");
         shade.AddComponent<Image>().raycastTarget = true;
       },
       {600, 960},
       UiEventSystem::Target::Blocker,
       "Shade"},
      {"empty screen reaches the touch area", [] {}, {100, 1700}, UiEventSystem::Target::TouchArea, "TouchArea"},
      {"toggle", [] {}, {540, 200}, UiEventSystem::Target::Toggle, "Toggle"},
      {"a disabled canvas takes nothing",
       [this] { canvas->GetComponent<Canvas>()->SetEnabled(false); },
       {600, 960},
       UiEventSystem::Target::None,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    c.setUp();
    const UiEventSystem::Hit hit = UiEventSystem::HitTest(c.at);
    EXPECT_EQ(hit.kind, c.kind);
    EXPECT_EQ(hit.component ? hit.component->gameObject().name : "", c.name);
  }
}

TEST_F(PointerTest, ButtonFiresOnceOnReleaseOverIt) {
  Press(600, 960);
  Frames(1);
  EXPECT_TRUE(front->isPressed());
  EXPECT_TRUE(clicks.empty()) << "a press alone does not click";
  Release(600, 960);
  Frames(3);
  EXPECT_EQ(clicks, std::vector<std::string>{"Front"});
  EXPECT_FALSE(front->isPressed());
  // Sliding off before lifting the finger drops the pressed look and cancels the click.
  Press(600, 960);
  Frames(1);
  Drag(100, 1700);
  Frames(1);
  EXPECT_FALSE(front->isPressed());
  Release(100, 1700);
  Frames(3);
  EXPECT_EQ(clicks.size(), 1u);
  EXPECT_TRUE(touches.empty()) << "the touch area never saw a press taken by a button";
}

TEST_F(PointerTest, ToggleFlipsAndReportsItsState) {
  Tap(540, 200);
  Tap(540, 200);
  EXPECT_EQ(toggles, (std::vector<bool>{true, false}));
  toggle->SetIsOn(true);
  toggle->SetIsOn(true);
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_EQ(toggles, (std::vector<bool>{true, false, true}));
  EXPECT_FALSE(toggle->isOn());
}

TEST_F(PointerTest, TouchAreaReportsPressAndReleaseWhenNoWidgetTakesThePointer) {
  Press(100, 1700);
  Frames(1);
  EXPECT_EQ(touches, std::vector<bool>{true});
  EXPECT_TRUE(touch->isPressed());
  // The release is reported wherever the finger is lifted, even over a button, and the
  // button does not fire for a press it never got.
  Drag(600, 960);
  Release(600, 960);
  Frames(2);
  EXPECT_EQ(touches, (std::vector<bool>{true, false}));
  EXPECT_FALSE(touch->isPressed());
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(taps, 0) << "lifted over a button is not a tap on the area";
  Tap(100, 1700);
  EXPECT_EQ(taps, 1);
  // Hiding the area while a finger is down still reports the release, so nobody is left
  // thinking the finger is down.
  Press(100, 1700);
  Frames(1);
  touch->gameObject().SetActive(false);
  Release(100, 1700);
  Frames(1);
  EXPECT_EQ(touches, (std::vector<bool>{true, false, true, false, true, false}));
}

TEST_F(PointerTest, PopupsAreModal) {
  std::vector<std::string> chosen;
  NativePopups::ShowMessageBox(
      "Sorry", "", {{"Retry", [&] { chosen.push_back("Retry"); }}, {"OK", [&] { chosen.push_back("OK"); }}});
  // Nothing behind the box hears the pointer, not even the touch area.
  Tap(540, 200);
  Tap(100, 1700);
  EXPECT_TRUE(toggles.empty());
  EXPECT_TRUE(touches.empty());
  ASSERT_TRUE(NativePopups::isMessageBoxShown());
  // The QA driver's click is refused while a popup covers the screen.
  EXPECT_NE(UiEventSystem::Click(front->gameObject()), "");
  EXPECT_TRUE(clicks.empty());

  const auto layout = NativePopups::MessageBoxLayout();
  ASSERT_EQ(layout.buttons.size(), 2u);
  const Vector2 ok = layout.buttons[1].center();
  Tap(ok.x, ok.y);
  EXPECT_EQ(chosen, std::vector<std::string>{"OK"});
  EXPECT_FALSE(NativePopups::isModal());

  // The busy indicator swallows presses too, until it is hidden.
  NativePopups::ShowBusyIndicator();
  Tap(600, 960);
  EXPECT_TRUE(clicks.empty());
  NativePopups::HideBusyIndicator();
  Tap(600, 960);
  EXPECT_EQ(clicks, std::vector<std::string>{"Front"});
  EXPECT_TRUE(touches.empty());

  // A box without buttons still gets one that closes it.
  NativePopups::ShowMessageBox("Note", "no buttons given", {});
  ASSERT_EQ(NativePopups::topMessageBox()->buttons.size(), 1u);
  EXPECT_TRUE(NativePopups::PressButton(0));
  EXPECT_FALSE(NativePopups::isModal());
}

TEST_F(PointerTest, DragInsideScrollViewScrollsInsteadOfClicking) {
  GameObject& view = UiBuilder::MakeRect(scene(), *canvas, "Scroll", {0.5f, 0.5f}, {0, 600}, {600, 400});
  auto& sv = view.AddComponent<ScrollView>();
  GameObject& content = UiBuilder::MakeRect(scene(), view, "Content", {0.5f, 1}, {0, 0}, {600, 1200});
  content.GetComponent<RectTransform>()->pivot = {0.5f, 1};
  sv.SetContent(content.GetComponent<RectTransform>());
  Button& item = content.AddComponent<Button>();
  item.onClick.Add([this] { clicks.push_back("Item"); });
  // The viewport spans y 1360..1760 on screen; the content hangs from its top edge.
  Press(540, 1500);
  Frames(1);
  EXPECT_TRUE(item.isPressed());
  DragTo({540, 1500}, {540, 1700}, 20);
  Frames(25);
  EXPECT_FALSE(item.isPressed()) << "the press became a drag";
  Release(540, 1700);
  Frames(1);
  EXPECT_TRUE(clicks.empty());
  EXPECT_NEAR(content.GetComponent<RectTransform>()->anchoredPosition().y, 200, 2);

  // Content never leaves the viewport: pushed far up, its bottom edge stops at the bottom.
  sv.DragBy({0, 5000});
  EXPECT_NEAR(content.GetComponent<RectTransform>()->anchoredPosition().y, 800, 0.5f);
  EXPECT_NEAR(sv.normalizedPosition().y, 0, 1e-3f);
  sv.SetNormalizedPosition({0, 1});
  EXPECT_NEAR(content.GetComponent<RectTransform>()->anchoredPosition().y, 0, 0.5f);

  // A quick flick keeps gliding after the finger is lifted, then comes to rest.
  Press(540, 1400);
  Frames(1);
  DragTo({540, 1400}, {540, 1520}, 4);
  Release(540, 1520);
  Frames(1);
  const float atRelease = content.GetComponent<RectTransform>()->anchoredPosition().y;
  Advance(5);
  EXPECT_GT(content.GetComponent<RectTransform>()->anchoredPosition().y, atRelease + 50);
  EXPECT_EQ(sv.currentVelocity(), Vector2{});
}
