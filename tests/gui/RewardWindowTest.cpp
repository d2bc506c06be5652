// The reward window of the whole game drawn in a real window: its amount counting up, the
// double button with and without the video icon, and the coin burst flying into the counter.
// With BRIMFOLD_SCREENS_DIR set, the frames are also written there as PNG files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "economy/Coin_Earn_Manager.h"
#include "economy/Inventory_Manager.h"
#include "gui/GuiFixture.h"
#include "platform/core/BuildConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/NavigationTrigger.h"
#include "platform/ui/RectTransform.h"
#include "presentation/Coin_Beizer.h"
#include "scene/GameScene.h"
#include "scene/UiBuilder.h"

namespace {
class RewardWindowShot : public GuiFixture {
 protected:
  RewardWindowShot() { windowSize[0] = 540, windowSize[1] = 960; }
  void SetUp() override {
    BuildConfig::Load(std::string(BRIMFOLD_SOURCE_DIR) + "/assets/config/build.json");
    GuiFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    window->SetDrawing(false);  // only the frames the pictures are taken from
    GameScene::Build(engine->scene());
    Frames(30);
    // As after a level: the play screen's HUD behind the window.
    engine->scene().Find("Canvas/Navigation/StartGameTrigger")->GetComponent<NavigationTrigger>()->Fire();
    Frames(30);
  }
  void TearDown() override {
    GuiFixture::TearDown();
    BuildConfig::Unload();
  }
  Color At(const PixelBuffer& frame, const std::string& path, float fx = 0.5f, float fy = 0.5f) {
    const UiRect r = engine->scene().Find(path)->GetComponent<RectTransform>()->ScreenRect();
    return frame.At(static_cast<int>(r.x + r.width * fx), frame.height - 1 - static_cast<int>(r.y + r.height * fy));
  }
  PixelBuffer Shot(const char* name) {
    PixelBuffer frame = Capture();
    if (const char* dir = std::getenv("BRIMFOLD_SCREENS_DIR")) frame.WritePNG(std::string(dir) + "/" + name);
    return frame;
  }
};
}  // namespace

TEST_F(RewardWindowShot, TheRewardWindowCountsUpDoublesAndFliesCoinsIntoTheCounter) {
  Coin_Earn_Manager& reward = *Coin_Earn_Manager::instance;
  reward.amount = 9;
  reward.ShowWindow();
  Frames(100);  // halfway through the count-up
  const PixelBuffer counting = Shot("reward_free_double.png");
  const Color video = UiBuilder::ColorsOf(UiBuilder::Role::Video).face;
  const Color main = UiBuilder::ColorsOf(UiBuilder::Role::Main).face;
  EXPECT_TRUE(Near(At(counting, "Canvas/Reward/Pivot/Panel/Double", 0.5f, 0.85f), video)) << "double button";
  EXPECT_TRUE(Near(At(counting, "Canvas/Reward/Pivot/Panel/Collect", 0.5f, 0.85f), main)) << "collect button";
  EXPECT_FALSE(reward.double_Video_Icon->activeInHierarchy());  // the first double is free

  Frames(20);  // the burst is on its way to the counter
  const PixelBuffer flying = Shot("reward_coin_burst.png");
  int gold = 0;
  const Color coin = Color::FromBytes(0xFF, 0xC8, 0x3D);
  for (const auto& p : Coin_Earn_Manager::instance->coinBeizer->pool()) {
    if (!p.coinObject->activeSelf()) continue;
    const UiRect r = p.coinObject->GetComponent<RectTransform>()->ScreenRect();
    gold +=
        Near(flying.At(static_cast<int>(r.center().x), flying.height - 1 - static_cast<int>(r.center().y)), coin, 0.2f);
  }
  EXPECT_GT(gold, 3) << "coins in flight are drawn in gold";

  Frames(150);  // paid and counted up in the counter
  EXPECT_EQ(Inventory_Manager::coinCount, 9);
  Shot("reward_paid.png");

  reward.COINEARN_Double_Collect_Click();
  Frames(120);
  Shot("reward_doubled.png");
  Frames(300);
  EXPECT_EQ(Inventory_Manager::coinCount, 18);

  // The next window's double costs a video.
  reward.Reset();
  reward.amount = 14;
  reward.ShowWindow();
  Frames(150);
  const PixelBuffer withVideo = Shot("reward_video_double.png");
  EXPECT_TRUE(reward.double_Video_Icon->activeInHierarchy());
  EXPECT_TRUE(Near(At(withVideo, "Canvas/Reward/Pivot/Panel/Double/VideoIcon"), Color::white(), 0.15f) ||
              Near(At(withVideo, "Canvas/Reward/Pivot/Panel/Double/VideoIcon", 0.5f, 0.5f),
                   UiBuilder::ColorsOf(UiBuilder::Role::Video).face));
}
