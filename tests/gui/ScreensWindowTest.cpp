// The game's screens drawn in a real window: the main menu over the board, then the settings
// window opened over it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "gui/GuiFixture.h"
#include "platform/render/Graphics.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEventSystem.h"
#include "scene/UiBuilder.h"
#include "scene/UiScene.h"

namespace {
// Puts the game's UI over the fixture's board and reads pixels by object path, so the checks
// follow the layout instead of fixed coordinates.
class ScreensWindowTest : public GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    // The base SetUp's skip or failure doesn't end this function, and engine would be null below.
    if (IsSkipped() || HasFatalFailure()) return;
    BuildStage();
    engine->scene().BeginLoad();
    UiScene::Build(engine->scene());
    engine->scene().EndLoad();
    Frames(150);  // past the loading screen
  }

  UiRect RectAt(const std::string& path) {
    return engine->scene().Find(path)->GetComponent<RectTransform>()->ScreenRect();
  }
  // The pixel at a point of an object's rectangle, given as fractions of it.
  Color At(const PixelBuffer& frame, const std::string& path, float fx = 0.5f, float fy = 0.5f) {
    // fy is measured from the bottom of the rectangle, so 0.85 is near its top. With y 100 and
    // height 40 that is screen y 134, which is row 505 of a frame 640 high.
    const UiRect r = RectAt(path);
    return frame.At(static_cast<int>(r.x + r.width * fx), frame.height - 1 - static_cast<int>(r.y + r.height * fy));
  }
};
}  // namespace

TEST_F(ScreensWindowTest, TheMenuDrawsAndTheSettingsWindowOpensOverIt) {
  const PixelBuffer menu = Capture();
  const Color neutral = UiBuilder::ColorsOf(UiBuilder::Role::Neutral).face;
  EXPECT_TRUE(Near(At(menu, "Canvas/MainMenu/MenuButtons/Settings", 0.5f, 0.85f), neutral)) << "settings button";
  // The heading's letters are white inside their dark outline.
  int white = 0, dark = 0;
  const UiRect logo = RectAt("Canvas/MainMenu/Logo");
  // Samples every second pixel along one row through the heading's middle, which crosses both
  // letters and outlines.
  for (int x = static_cast<int>(logo.x); x < static_cast<int>(logo.xMax()); x += 2) {
    const Color c = menu.At(x, menu.height - 1 - static_cast<int>(logo.center().y));
    // Each comparison adds 1 or 0. Greys between 0.25 and 0.95, such as blended letter edges,
    // count as neither.
    white += c.grayscale() > 0.95f;
    dark += c.grayscale() < 0.25f;
  }
  EXPECT_GT(white, 10);
  EXPECT_GT(dark, 10);
  // Taken while the window is still closed, as the reference for the dimming check at the end.
  const Color corner = At(menu, "Canvas/TouchDetector", 0.02f, 0.4f);

  // An ASSERT, since the checks below mean nothing if the click didn't go through.
  ASSERT_EQ(UiEventSystem::ClickPath(engine->scene(), "Canvas/MainMenu/MenuButtons/Settings"), "");
  // Gives the window time to open before its picture is taken.
  Frames(30);
  const PixelBuffer open = Capture();
  EXPECT_TRUE(Near(At(open, "Canvas/Settings/Panel", 0.5f, 0.06f), Color::white())) << "the panel";
  EXPECT_TRUE(Near(At(open, "Canvas/Settings/Panel/Ribbon", 0.1f, 0.5f), neutral)) << "the header ribbon";
  EXPECT_TRUE(
      Near(At(open, "Canvas/Settings/Panel/Close", 0.5f, 0.8f), UiBuilder::ColorsOf(UiBuilder::Role::Close).face))
      << "the close button";
  EXPECT_TRUE(
      Near(At(open, "Canvas/Settings/Panel/Music/Toggle", 0.3f, 0.5f), UiBuilder::ColorsOf(UiBuilder::Role::Main).face))
      << "music plays on a fresh install: its switch is green";
  const Color dimmed = At(open, "Canvas/TouchDetector", 0.02f, 0.4f);
  // Black at 55 % leaves 45 % of the brightness: a corner at 0.80 should drop to 0.36, give or
  // take 0.05.
  EXPECT_NEAR(dimmed.grayscale(), corner.grayscale() * 0.45f, 0.05f) << "55 % black over the board";
  EXPECT_EQ(Graphics::glErrorCount(), 0);
}
