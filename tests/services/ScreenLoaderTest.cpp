/*
 * Tests the loading screen: a window with a bar and a percentage that fills over about two seconds
 * and then hides, or never shows, depending on the disable mode. Make() builds the small scene by
 * hand and returns the loader; tests then advance time and compare the bar and the text with the
 * loader's own progress.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/Custom_ScreenLoader.h"
#include "support/HeadlessFixture.h"

using Mode = Custom_ScreenLoader::DISABLE_MODE;

namespace {
class ScreenLoaderTest : public HeadlessFixture {
 protected:
  // The references and the mode are set before EndLoad, so that they are in place when the
  // component starts. The three pointers are renewed on every call.
  Custom_ScreenLoader& Make(Mode mode) {
    scene().BeginLoad();
    window = &scene().CreateObject("Loading");
    bar = &scene().CreateObject("Bar", &window->transform()).AddComponent<Image>();
    label = &scene().CreateObject("Percentage", &window->transform()).AddComponent<Text>();
    auto& loader = scene().CreateObject("Custom_ScreenLoader").AddComponent<Custom_ScreenLoader>();
    loader.loadingWindow = window->handle();
    loader.img_Loading = bar->handle();
    loader.lbl_Percentage = label->handle();
    loader._DISABLE_MODE = mode;
    scene().EndLoad();
    return loader;
  }
  GameObject* window = nullptr;
  Image* bar = nullptr;
  Text* label = nullptr;
};
}  // namespace

// The value is rounded, not cut off: 0.999 is 99.9 percent and reads as 100%.
TEST(ScreenLoader, PercentageIsAWholeNumberWithThePercentSign) {
  for (const auto& [value, text] : std::vector<std::pair<float, std::string>>{
           {0.02f, "2%"}, {0.1f, "10%"}, {0.5f, "50%"}, {0.999f, "100%"}, {1.0f, "100%"}})
    EXPECT_EQ(Custom_ScreenLoader::PercentText(value), text) << value;
}

TEST_F(ScreenLoaderTest, RunsFromASmallStartToFullAndThenHides) {
  Custom_ScreenLoader& loader = Make(Mode::EDITOR);  // EDITOR still shows it
  EXPECT_TRUE(window->activeSelf());
  // The start value is checked only as a range, so the text is compared with whatever progress was
  // reached.
  EXPECT_GE(loader.progress(), 0.02f);
  EXPECT_LE(loader.progress(), 0.1f);
  EXPECT_EQ(label->text, Custom_ScreenLoader::PercentText(loader.progress()));
  Advance(1.0);
  // Slow start: halfway through the time is well short of halfway.
  EXPECT_LT(loader.progress(), 0.4f);
  EXPECT_FLOAT_EQ(bar->fillAmount, loader.progress());
  // Makes 2.1 s in all, which is past the end of the run.
  Advance(1.1);
  EXPECT_EQ(label->text, "100%");
  EXPECT_FALSE(window->activeSelf());
}

TEST_F(ScreenLoaderTest, MobileAndGlobalKeepItHidden) {
  for (const Mode mode : {Mode::MOBILE, Mode::GLOBAL}) {
    Make(mode);
    EXPECT_FALSE(window->activeSelf()) << static_cast<int>(mode);
    // Gives the next mode a fresh engine, so two loaders never share a scene.
    StartEngine();
  }
}
