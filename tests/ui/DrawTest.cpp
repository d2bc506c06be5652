// Drawing without a GPU: an ImGui context with its font atlas in memory, and checks on the
// geometry the widgets put into the draw lists.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/DevInspector.h"
#include "platform/ui/Image.h"
#include "platform/ui/NativePopups.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "scene/UiBuilder.h"
#include "support/HeadlessFixture.h"

namespace {
constexpr ImU32 kCoinFace = IM_COL32(0xFF, 0xD2, 0x3F, 0xFF);
constexpr ImU32 kRed = IM_COL32(0xFF, 0, 0, 0xFF);

class DrawTest : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    // Half the game's screen size: drawing maps game pixels onto the display.
    io.DisplaySize = ImVec2(540, 960);
    io.DeltaTime = 1.0f / 60;
    fonts = UiSystem::LoadFonts();
    canvas = &UiBuilder::MakeCanvas(scene());
  }
  void TearDown() override {
    ImGui::DestroyContext();
    HeadlessFixture::TearDown();
  }

  // Draws one frame and returns the vertices of the given list that have colour `col`.
  std::vector<ImVec2> DrawnWith(ImU32 col, bool foreground = false) {
    ImGui::NewFrame();
    UiSystem::Draw();
    std::vector<ImVec2> out;
    const ImDrawList* dl = foreground ? ImGui::GetForegroundDrawList() : ImGui::GetBackgroundDrawList();
    for (const ImDrawVert& v : dl->VtxBuffer)
      if (v.col == col) out.push_back(v.pos);
    ImGui::Render();
    return out;
  }

  GameObject* canvas = nullptr;
  std::shared_ptr<UiFonts> fonts;  // named by the ImGui context until it goes
};

bool AllWithin(const std::vector<ImVec2>& pts, float x0, float y0, float x1, float y1) {
  for (const ImVec2& p : pts)
    if (p.x < x0 - 1 || p.x > x1 + 1 || p.y < y0 - 1 || p.y > y1 + 1) return false;
  return true;
}
}  // namespace

TEST_F(DrawTest, ImagesDrawWhereTheyAreLaidOutWithTheirFill) {
  // 200×200 game pixels at the bottom left: display pixels 0..100 across, 860..960 down.
  GameObject& obj = UiBuilder::MakeRect(scene(), *canvas, "Box", {0, 0}, {100, 100}, {200, 200});
  Image& img = obj.AddComponent<Image>();
  img.color = Color::red();
  auto pts = DrawnWith(kRed);
  ASSERT_FALSE(pts.empty());
  EXPECT_TRUE(AllWithin(pts, 0, 860, 100, 960));

  img.fillMethod = Image::FillMethod::Horizontal;
  img.SetFillAmount(0.25f);
  pts = DrawnWith(kRed);
  ASSERT_FALSE(pts.empty());
  EXPECT_TRUE(AllWithin(pts, 0, 860, 25, 960));

  // A quarter of a radial fill runs clockwise from twelve o'clock: the top right quarter.
  img.fillMethod = Image::FillMethod::Radial360;
  img.cornerRadius = 100;  // a disc
  pts = DrawnWith(kRed);
  ASSERT_FALSE(pts.empty());
  EXPECT_TRUE(AllWithin(pts, 50, 860, 100, 910));

  img.SetFillAmount(0);
  EXPECT_TRUE(DrawnWith(kRed).empty());
  img.SetFillAmount(1);
  obj.GetComponent<RectTransform>()->transform().gameObject().SetActive(false);
  EXPECT_TRUE(DrawnWith(kRed).empty());
}

TEST_F(DrawTest, RichLabelsDrawTheCoinIconPlainLabelsDoNot) {
  GameObject& rich = UiBuilder::MakeRect(scene(), *canvas, "Rich", {0.5f, 0.5f}, {0, 200}, {600, 100});
  rich.AddComponent<RichText>().text = "<sprite=0> 1.5K";
  GameObject& plain = UiBuilder::MakeRect(scene(), *canvas, "Plain", {0.5f, 0.5f}, {0, -200}, {600, 100});
  plain.AddComponent<Text>().text = "<sprite=0> 1.5K";
  const auto coins = DrawnWith(kCoinFace);
  ASSERT_FALSE(coins.empty());
  // Only the rich label's row (game y 1110..1210 → display 355..405) has the coin.
  EXPECT_TRUE(AllWithin(coins, 120, 355, 420, 405));
  EXPECT_GT(ImGui::GetBackgroundDrawList()->VtxBuffer.Size, 100) << "letters of both labels";
}

TEST_F(DrawTest, PopupsAndInspectorDrawAboveTheGame) {
  NativePopups::ShowMessageBox("Sorry, video not available right now", "", {{"OK", nullptr}});
  const auto buttonFace = DrawnWith(IM_COL32(0x2F, 0x80, 0xED, 0xFF), true);
  ASSERT_FALSE(buttonFace.empty());
  const UiRect b = NativePopups::MessageBoxLayout().buttons.at(0);
  EXPECT_TRUE(AllWithin(buttonFace, b.x / 2, (1920 - b.yMax()) / 2, b.xMax() / 2, (1920 - b.y) / 2));

  DevInspector::SetVisible(true);
  ImGui::NewFrame();
  UiSystem::Draw();
  ImGui::Render();
  EXPECT_NE(ImGui::FindWindowByName("Inspector (F1)"), nullptr);
  EXPECT_EQ(DevInspector::Format(FieldValue(FieldValue::List{FieldValue(true), FieldValue(int64_t{3})})), "[true, 3]");
}

// A plain label breaks its lines where its text says, not only at the rectangle's width.
TEST_F(DrawTest, PlainLabelsBreakTheirLinesAtNewlines) {
  GameObject& obj = UiBuilder::MakeRect(scene(), *canvas, "Banner", {0.5f, 0.5f}, {0, 0}, {1000, 400});
  Text& label = obj.AddComponent<Text>();
  label.color = Color::red();
  label.shadow = false;
  label.fontSize = 80;
  const auto rows = [&](const std::string& text) {
    label.text = text;
    float top = 1e9f, bottom = -1e9f;
    for (const ImVec2& p : DrawnWith(kRed)) {
      top = std::min(top, p.y);
      bottom = std::max(bottom, p.y);
    }
    return bottom - top;
  };
  const float one = rows("LEVEL 1 CLEARED!");
  ASSERT_GT(one, 0);
  EXPECT_GT(rows("LEVEL 1\n CLEARED!"), one * 1.8f);
}
