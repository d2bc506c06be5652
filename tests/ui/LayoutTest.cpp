#include <gtest/gtest.h>

#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"
#include "scene/UiBuilder.h"
#include "support/HeadlessFixture.h"

namespace {
void ExpectRect(const UiRect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 0.5f);
  EXPECT_NEAR(r.y, y, 0.5f);
  EXPECT_NEAR(r.width, w, 0.5f);
  EXPECT_NEAR(r.height, h, 0.5f);
}

class LayoutTest : public HeadlessFixture {};
}  // namespace

// The same screen description on the reference phone and on a taller one: edges stay on
// their edges, stretched panels fill, and sizes follow the width when the canvas matches it.
TEST_F(LayoutTest, AnchoredWidgetsFitTallAndShortScreens) {
  struct Case {
    int width, height;
    float scale;  // pixels per canvas unit with the canvas following the width
  };
  for (const Case c : {Case{1080, 1920, 1.0f}, Case{720, 1560, 720.0f / 1080.0f}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    EngineOptions o;
    o.screenWidth = c.width;
    o.screenHeight = c.height;
    StartEngine(o);
    GameObject& canvas = UiBuilder::MakeCanvas(scene());
    canvas.GetComponent<Canvas>()->matchWidthOrHeight = 0;
    // A coin bar glued to the top edge, 40 units below it, pivot at its top.
    GameObject& bar = UiBuilder::MakeRect(scene(), canvas, "Bar", {0.5f, 1}, {0, -40}, {600, 120});
    bar.GetComponent<RectTransform>()->pivot = {0.5f, 1};
    // A bottom strip stretched across the width with 20 units of margin.
    GameObject& strip = scene().CreateObject("Strip", &canvas.transform());
    auto& rt = strip.AddComponent<RectTransform>();
    rt.SetAnchors({0, 0}, {1, 0});
    rt.pivot = {0.5f, 0};
    rt.sizeDelta = {-40, 200};
    // A play button in the middle, and a label inside the bar's right half.
    GameObject& play = UiBuilder::MakeRect(scene(), canvas, "Play", {0.5f, 0.5f}, {0, 0}, {400, 160});
    GameObject& label = scene().CreateObject("Label", &bar.transform());
    auto& lrt = label.AddComponent<RectTransform>();
    lrt.SetAnchors({0.5f, 0}, {1, 1});
    lrt.sizeDelta = {0, 0};

    const float s = c.scale, w = static_cast<float>(c.width), h = static_cast<float>(c.height);
    ExpectRect(bar.GetComponent<RectTransform>()->ScreenRect(), w / 2 - 300 * s, h - 160 * s, 600 * s, 120 * s);
    ExpectRect(rt.ScreenRect(), 20 * s, 0, w - 40 * s, 200 * s);
    ExpectRect(play.GetComponent<RectTransform>()->ScreenRect(), w / 2 - 200 * s, h / 2 - 80 * s, 400 * s, 160 * s);
    ExpectRect(lrt.ScreenRect(), w / 2, h - 160 * s, 300 * s, 120 * s);
  }
}

TEST_F(LayoutTest, CanvasScaleBlendsWidthAndHeight) {
  struct Case {
    int width, height;
    float match, expected;
  };
  for (const Case c : {Case{540, 960, 0.5f, 0.5f}, Case{1080, 2340, 0, 1}, Case{1080, 2340, 1, 2340.0f / 1920},
                       Case{2160, 1920, 0.5f, 1.41421356f}}) {
    Screen::width = c.width;
    Screen::height = c.height;
    Canvas& canvas = UiBuilder::MakeCanvas(scene()).AddComponent<Canvas>();
    canvas.matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas.scaleFactor(), c.expected, 1e-4f) << c.width << "x" << c.height << " match " << c.match;
  }
}

// Scaling an object (as a pop-in tween does) scales it and its children about its pivot.
TEST_F(LayoutTest, ScaleAppliesAboutThePivotToChildrenToo) {
  GameObject& canvas = UiBuilder::MakeCanvas(scene());
  GameObject& panel = UiBuilder::MakeRect(scene(), canvas, "Panel", {0.5f, 0.5f}, {0, 0}, {400, 400});
  GameObject& corner = UiBuilder::MakeRect(scene(), panel, "Corner", {1, 1}, {-50, -50}, {100, 100});
  panel.transform().SetLocalScale({0.5f, 0.5f, 1});
  ExpectRect(panel.GetComponent<RectTransform>()->ScreenRect(), 540 - 100, 960 - 100, 200, 200);
  ExpectRect(corner.GetComponent<RectTransform>()->ScreenRect(), 540 + 50, 960 + 50, 50, 50);
  // Moving the transform moves the widget: the anchored position is the local position.
  panel.transform().SetLocalPosition({100, 0, 0});
  EXPECT_NEAR(panel.GetComponent<RectTransform>()->ScreenRect().x, 540, 0.5f);
  // Placing by screen point inside the scaled panel lands the pivot exactly there.
  auto* rt = corner.GetComponent<RectTransform>();
  rt->SetScreenPosition({700, 900});
  EXPECT_NEAR(rt->ScreenRect().center().x, 700, 0.01f);
  EXPECT_NEAR(rt->ScreenRect().center().y, 900, 0.01f);
  EXPECT_NEAR(rt->ScreenPosition().x, 700, 0.01f);
}

TEST_F(LayoutTest, DisabledCanvasesAndInactiveObjectsAreNotListed) {
  GameObject& a = UiBuilder::MakeCanvas(scene(), "A", 1);
  GameObject& b = UiBuilder::MakeCanvas(scene(), "B", 0);
  GameObject& inA = UiBuilder::MakeRect(scene(), a, "InA", {0.5f, 0.5f}, {}, {10, 10});
  GameObject& inB = UiBuilder::MakeRect(scene(), b, "InB", {0.5f, 0.5f}, {}, {10, 10});
  GameObject& nested = UiBuilder::MakeCanvas(scene(), "Nested");
  nested.transform().SetParent(&b.transform(), false);
  GameObject& inNested = UiBuilder::MakeRect(scene(), nested, "InNested", {0.5f, 0.5f}, {}, {10, 10});

  auto names = [] {
    std::vector<std::string> out;
    for (const auto& e : UiLayout::Collect()) out.push_back(e.object->name);
    return out;
  };
  // Lower sorting order draws first.
  EXPECT_EQ(names(), (std::vector<std::string>{"B", "InB", "Nested", "InNested", "A", "InA"}));
  nested.GetComponent<Canvas>()->SetEnabled(false);
  inA.SetActive(false);
  EXPECT_EQ(names(), (std::vector<std::string>{"B", "InB", "A"}));
  EXPECT_FALSE(UiLayout::IsShown(inNested));
  EXPECT_FALSE(UiLayout::IsShown(inA));
  EXPECT_TRUE(UiLayout::IsShown(inB));
  b.GetComponent<Canvas>()->SetEnabled(false);
  EXPECT_FALSE(UiLayout::IsShown(inB));
}
