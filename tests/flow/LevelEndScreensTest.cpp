// A level of the shipped scene played to its end: the break window, the taps through the
// breaks, the cleared banner with its fireworks, the reward window and the next board.
#include <gtest/gtest.h>

#include "control/BoardFraming.h"
#include "control/GameData.h"
#include "flow/FillProgress.h"
#include "flow/PlayerController.h"
#include "level/Cell.h"
#include "level/Level_Creator.h"
#include "monetisation/Custom_Advertisment.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiLayout.h"
#include "scene/GameScene.h"
#include "services/Custom_Marlet_CrossPromo.h"
#include "support/HeadlessFixture.h"

namespace {
class LevelEndScreens : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    StartEngine();
    GameScene::Build(scene());
    Advance(1);
  }
  FillProgress& fill() { return *FillProgress::instance; }
  Level_Creator& lc() { return *Level_Creator::instance; }
  bool Shown(const std::string& path) {
    GameObject* obj = scene().Find(path);
    return obj && UiLayout::IsShown(*obj);
  }
  // A tap on the free middle of the screen: the touch area behind every screen takes it.
  void Tap() {
    Press(540, 960);
    Frames(1);
    Release(540, 960);
    Frames(1);
  }
  // Every hole of the board filled, as the loose cubes report them.
  void FillBoard() {
    for (int i = 0; i < lc().board.requireCounter; ++i) fill().UpdatePaintedCounter(1);
  }
  // Seconds of 0.05 s steps until the screen at `path` shows (at most `limit`).
  double SecondsUntil(const char* path, double limit = 6) {
    double waited = 0;
    for (; !Shown(path) && waited < limit; waited += 0.05) Advance(0.05);
    return waited;
  }
  // Level 1 played to its cleared banner: started, filled, its picture tapped to pieces.
  void PlayToTheBanner() {
    Tap();
    ASSERT_TRUE(GameData::isStarted);
    FillBoard();
    Advance(1.1);
    for (int tap = 0; tap < 10 && fill().isBreakMode; ++tap) {
      Tap();
      Advance(0.2);
    }
    ASSERT_FALSE(fill().isBreakMode);
    SecondsUntil("Canvas/Cleared");
    ASSERT_TRUE(Shown("Canvas/Cleared"));
  }
};

TEST_F(LevelEndScreens, AFilledBoardBreaksCelebratesAndCollectBuildsTheFollowingLevel) {
  Tap();
  ASSERT_TRUE(GameData::isStarted);
  ASSERT_EQ(lc().worldCurrentLevel, 1);
  ASSERT_GT(lc().board.requireCounter, 0);
  FillBoard();
  ASSERT_TRUE(fill().isBreakMode);

  // The window comes 0.8 s in, with the hand of the first levels; taps count from 1 s.
  Advance(0.5);
  EXPECT_FALSE(Shown("Canvas/BreakWindow"));
  Advance(0.4);
  EXPECT_TRUE(Shown("Canvas/BreakWindow/Prompt/Title"));
  EXPECT_TRUE(Shown("Canvas/BreakWindow/Prompt/Hand"));
  EXPECT_FALSE(Shown("Canvas/Cleared"));
  Advance(0.2);
  ASSERT_TRUE(fill().isBreakTapReady);
  // The cross-promotion is told at once; ads pacing counts play until the pattern effect ends.
  EXPECT_TRUE(Custom_Marlet_CrossPromo::instance->isCrossPromoReady);
  EXPECT_TRUE(Custom_Advertisment::isGamePlaying);
  // The finished picture, lifted, grown and tilted, is wholly in view between the HUD and the
  // banner's strip.
  const BoardFraming& framing = *Camera::main()->GetComponent<BoardFraming>();
  const Vector2 band = framing.Band();
  for (const Cell* hole : lc().board.emptyCubeList) {
    const Vector3 at = Camera::main()->WorldToScreenPoint(hole->transform().position());
    EXPECT_GT(at.x, 0);
    EXPECT_LT(at.x, 1080);
    EXPECT_GT(at.y, band.x);
    EXPECT_LT(at.y, band.y);
  }
  EXPECT_GT(lc().board.emptyCubeParent->transform().localPosition().y, 3) << "lifted off the board";

  // The first tap breaks and closes the window; the picture takes three.
  Tap();
  EXPECT_EQ(lc().breakCounter, 1);
  Advance(0.3);
  EXPECT_FALSE(Shown("Canvas/BreakWindow"));
  EXPECT_FALSE(Custom_Advertisment::isGamePlaying);
  for (int tap = 0; tap < 10 && fill().isBreakMode; ++tap) {
    Tap();
    Advance(0.2);
  }
  ASSERT_FALSE(fill().isBreakMode);
  EXPECT_EQ(lc().breakCounter, 3);

  // The banner comes up with its fireworks and holds, both seen on any two moments two
  // seconds apart, before the reward window takes over.
  SecondsUntil("Canvas/Cleared");
  EXPECT_TRUE(Shown("Canvas/Cleared"));
  EXPECT_FALSE(Shown("Canvas/Reward"));
  EXPECT_EQ(scene().Find("Canvas/Cleared")->GetComponent<Label>()->text, "LEVEL 1\n CLEARED!");
  GameObject* fireworks = scene().Find("Main Camera/win_Fireworks");
  ASSERT_NE(fireworks, nullptr);
  EXPECT_TRUE(fireworks->activeInHierarchy());
  EXPECT_FALSE(Shown("Canvas/Gameplay/ProgressBar"));
  for (int frame = 0; frame < 2; ++frame) {
    Advance(2);
    EXPECT_TRUE(Shown("Canvas/Cleared")) << "at " << 2 * (frame + 1) << " s";
    EXPECT_FALSE(Shown("Canvas/Reward")) << "at " << 2 * (frame + 1) << " s";
    EXPECT_GT(fireworks->GetComponent<ParticleSystem>()->particleCount(), 0) << "at " << 2 * (frame + 1) << " s";
  }
  const double held = 4 + SecondsUntil("Canvas/Reward");
  EXPECT_GE(held, 4.2);
  EXPECT_LE(held, 4.7);
  EXPECT_GT(fireworks->GetComponent<ParticleSystem>()->particleCount(), 0);
  EXPECT_TRUE(Shown("Canvas/Cleared"));
  // Its COLLECT moves on.
  ASSERT_TRUE(fill().isBreakFinished);
  EXPECT_TRUE(Shown("Canvas/Reward/Pivot/Panel/Collect"));
  EXPECT_EQ(lc().worldCurrentLevel, 1) << "the board is still the one cleared";

  const size_t builds = Log::Count("CREATING LEVEL ");
  ASSERT_EQ(Click("Canvas/Reward/Pivot/Panel/Collect"), "");
  Advance(3);
  EXPECT_EQ(Log::Count("CREATING LEVEL "), builds + 1);
  EXPECT_EQ(lc().worldCurrentLevel, 2);
  EXPECT_EQ(PlayerController::instance->gameState, PlayerController::GAMESTATE::MAINMENU);
  EXPECT_FALSE(Shown("Canvas/Reward"));
  EXPECT_FALSE(Shown("Canvas/Cleared"));
  EXPECT_FALSE(fireworks->activeSelf());
  EXPECT_TRUE(Shown("Canvas/MainMenu/TapToPlay"));

  // The window closed by the last board's first tap opens again on this one.
  Tap();
  ASSERT_TRUE(GameData::isStarted);
  FillBoard();
  Advance(0.9);
  EXPECT_TRUE(Shown("Canvas/BreakWindow/Prompt/Hand"));
}
// A tap while the banner is still being read changes nothing; once it has been read, a tap
// opens the reward window at once. The tap is not kept for later, and the HUD's reload does
// not pull the board away under the banner.
TEST_F(LevelEndScreens, ATapAfterTheBannerIsReadOpensTheRewardWindowAtOnce) {
  PlayToTheBanner();
  const size_t builds = Log::Count("CREATING LEVEL ");
  Advance(0.5);
  Tap();
  const std::string reload = "Canvas/Gameplay/GameplayButtons/ReloadParent/Reload";
  ASSERT_TRUE(Shown(reload));
  EXPECT_EQ(Click(reload), "");
  Advance(0.5);
  EXPECT_FALSE(Shown("Canvas/Reward")) << "an early tap is ignored";
  EXPECT_FALSE(fill().isBreakFinished);
  EXPECT_FALSE(PlayerController::instance->isReseting);
  EXPECT_EQ(Log::Count("CREATING LEVEL "), builds);
  Advance(0.3);
  Tap();
  EXPECT_TRUE(Shown("Canvas/Reward"));
  EXPECT_TRUE(fill().isBreakFinished);
  EXPECT_TRUE(Shown("Canvas/Reward/Pivot/Panel/Collect"));
  EXPECT_EQ(lc().worldCurrentLevel, 1) << "the reward belongs to the board cleared";
}
// Through the lift, the grow and the tilt, every cube of the finished picture stays wholly
// inside the framed band, on the phone and tablet screens alike.
class LevelEndLift : public HeadlessFixture, public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  void TearDown() override {
    GameData::isStarted = false;
    HeadlessFixture::TearDown();
  }
};

INSTANTIATE_TEST_SUITE_P(Screens, LevelEndLift,
                         ::testing::Values(std::pair{1080, 1920}, std::pair{1080, 2340}, std::pair{1536, 2048}),
                         [](const auto& info) {
                           return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

TEST_P(LevelEndLift, TheFinishedPictureStaysWhollyInTheBand) {
  EngineOptions options;
  options.screenWidth = GetParam().first;
  options.screenHeight = GetParam().second;
  StartEngine(options);
  GameScene::Build(scene());
  Advance(1);
  Press(options.screenWidth / 2.0f, options.screenHeight / 2.0f);
  Frames(1);
  Release(options.screenWidth / 2.0f, options.screenHeight / 2.0f);
  Frames(1);
  Level_Creator& lc = *Level_Creator::instance;
  ASSERT_TRUE(GameData::isStarted);
  for (int i = 0; i < lc.board.requireCounter; ++i) FillProgress::instance->UpdatePaintedCounter(1);
  const Camera& camera = *Camera::main();
  const Vector2 band = camera.GetComponent<BoardFraming>()->Band();
  for (double at : {0.2, 0.2, 0.3, 0.4}) {
    Advance(at);
    float lowest = 1e9f, highest = -1e9f, left = 1e9f, right = -1e9f;
    for (const Cell* hole : lc.board.emptyCubeList) {
      const Vector3 c = hole->transform().position();
      const float half = hole->transform().lossyScale().x * 0.5f;
      for (int corner = 0; corner < 8; ++corner) {
        const Vector3 p = c + Vector3{corner & 1 ? half : -half, corner & 2 ? half : -half, corner & 4 ? half : -half};
        const Vector3 s = camera.WorldToScreenPoint(p);
        lowest = std::min(lowest, s.y), highest = std::max(highest, s.y);
        left = std::min(left, s.x), right = std::max(right, s.x);
      }
    }
    SCOPED_TRACE(testing::Message() << "at " << Time::time);
    EXPECT_GT(left, 0);
    EXPECT_LT(right, options.screenWidth);
    EXPECT_GT(lowest, band.x);
    EXPECT_LT(highest, band.y);
  }
  EXPECT_GT(lc.board.emptyCubeParent->transform().localScale().x, 1.2f) << "grown to its full size";
}
}  // namespace
