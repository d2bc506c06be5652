#include <gtest/gtest.h>

#include "capture/RecordingBuild.h"
#include "config/XML_CONSTANTS.h"
#include "control/GameData.h"
#include "control/NewJoyStick.h"
#include "control/WiperController.h"
#include "economy/Coin_Earn_Manager.h"
#include "events/AnalyticsNames.h"
#include "flow/FillProgress.h"
#include "flow/PlayerController.h"
#include "level/Level_Creator.h"
#include "monetisation/Custom_Advertisment.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/Analytics.h"
#include "platform/services/RecordingAdNetwork.h"
#include "platform/services/RecordingAnalytics.h"
#include "platform/ui/Label.h"
#include "platform/ui/NativePopups.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/TouchArea.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiLayout.h"
#include "scene/GameScene.h"
#include "support/HeadlessFixture.h"
#include "store/Level_UI_Manager.h"
#include "ui/UI_Screen_Manager.h"

namespace names = analytics_names;

namespace {
using GAMESTATE = PlayerController::GAMESTATE;

// The shipped scene on the main menu of level 1, with no tuning download.
class GameFlow : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    Build();
  }
  void Build(EngineOptions options = {}) {
    StartEngine(options);
    recorded = &RecordAnalytics();
    // Tests say when a video is ready; a video is watched when the test says it paid out.
    sdk = &RecordAds();
    GameScene::Build(scene());
    Advance(1);
  }
  PlayerController& flow() { return *PlayerController::instance; }
  FillProgress& fill() { return *FillProgress::instance; }
  Level_Creator& lc() { return *Level_Creator::instance; }
  Custom_Advertisment& ads() { return *Custom_Advertisment::instance; }
  CONSTATNS& tuning() { return XML_CONSTANTS::instance->VARIABLE; }

  bool Shown(const std::string& path) {
    GameObject* obj = scene().Find(path);
    return obj && UiLayout::IsShown(*obj);
  }
  std::string Text(const std::string& path) { return scene().Find(path)->GetComponent<Label>()->text; }

  RecordingAnalytics* recorded = nullptr;
  RecordingAdNetwork* sdk = nullptr;

  // A tap on the screen's free area, as the window delivers it.
  void Tap(float x = 540, float y = 960) {
    Press(x, y);
    Frames(1);
    Release(x, y);
    Frames(1);
  }
  // Events named `name` sent to `service` so far.
  size_t Sent(const std::string& service, const std::string& name) const {
    size_t n = 0;
    for (const AnalyticsEvent& e : recorded->events) n += e.service == service && e.name == name;
    return n;
  }
  // Seconds from now until the reset sequence has returned to the menu.
  double TimeOfReset() {
    const double start = Time::unscaledTime;
    flow().NextLevel_Click();
    while (flow().isReseting) Frames(1);
    return Time::unscaledTime - start;
  }
};

TEST_F(GameFlow, FirstTouchOnTheMenuStartsPlayAndSteeringFollowsLater) {
  EXPECT_EQ(flow().gameState, GAMESTATE::MAINMENU);
  EXPECT_TRUE(flow().isReadyToStart);
  EXPECT_FALSE(GameData::isStarted);
  UI_Screen_Manager::instance->OnTouchDetect(true);
  Frames(1);
  EXPECT_EQ(flow().gameState, GAMESTATE::GAMEPLAY);
  EXPECT_TRUE(GameData::isStarted);
  EXPECT_TRUE(Custom_Advertisment::isGamePlaying);
  EXPECT_FALSE(flow().isReadyToStart);
  EXPECT_FALSE(NewJoyStick::isJoyStickEnabled);
  Advance(0.35);
  EXPECT_TRUE(NewJoyStick::isJoyStickEnabled);
  UI_Screen_Manager::instance->OnTouchDetect(false);
  Frames(1);
  Tap();  // a second touch does not start again
  EXPECT_TRUE(GameData::isStarted);
}

TEST_F(GameFlow, DoubleNextLevelRequestStartsOneResetAndOneInterstitialCheck) {
  Tap();
  const size_t builds = Log::Count("CREATING LEVEL ");
  Coin_Earn_Manager::instance->amount = 5;
  flow().NextLevel_Click();
  Frames(3);
  flow().NextLevel_Click();
  Advance(0.35);
  EXPECT_EQ(Custom_Advertisment::ad_counter, 0);  // the check comes 0.45 s after the request
  Advance(2);
  EXPECT_EQ(Custom_Advertisment::ad_counter, 1);
  EXPECT_EQ(Coin_Earn_Manager::instance->amount, 0);  // the reward screen was reset for the new board
  EXPECT_EQ(Log::Count("CREATING LEVEL "), builds + 1);
  EXPECT_FALSE(flow().isReseting);
  EXPECT_EQ(flow().gameState, GAMESTATE::MAINMENU);
  EXPECT_EQ(LevelProgress::levelPlayCounter, 1);
}

TEST_F(GameFlow, ReloadRebuildsTheSameLevelAfterAWinAndMidLevel) {
  lc().IncrementLevel(1);
  lc().CreateLevel(-1);  // level 2
  Tap();
  ASSERT_EQ(lc().worldCurrentLevel, 2);
  // Won: the completion sequence has already counted it.
  lc().IncrementLevel(1);
  fill().isBreakFinished = true;
  flow().ReloadGame();
  Advance(2);
  EXPECT_EQ(lc().worldCurrentLevel, 2);
  EXPECT_FALSE(fill().isBreakFinished);

  // Mid-level: the next touch starts the rebuilt board as a new level.
  Tap();
  ASSERT_TRUE(GameData::isStarted);
  flow().ReloadGame();
  Advance(2);
  EXPECT_EQ(lc().worldCurrentLevel, 2);
  EXPECT_FALSE(GameData::isStarted);
  EXPECT_TRUE(flow().isReadyToStart);
  Tap();
  EXPECT_TRUE(GameData::isStarted);
  EXPECT_EQ(flow().gameState, GAMESTATE::GAMEPLAY);
}

TEST_F(GameFlow, ReloadDuringTheFinishingEffectIsIgnored) {
  Tap();
  Coin_Earn_Manager::instance->amount = 5;
  fill().isBreakMode = true;
  flow().ReloadGame();
  Advance(2);
  EXPECT_EQ(Coin_Earn_Manager::instance->amount, 5);  // no reset
  EXPECT_EQ(flow().gameState, GAMESTATE::GAMEPLAY);
}

TEST_F(GameFlow, ThirdPlayReturnsToTheMenuLater) {
  EngineOptions fine;
  fine.frameStep = 0.001;  // the delay is finer than a frame at 60 per second
  Build(fine);
  double durations[4];
  for (double& d : durations) d = TimeOfReset();  // play counter becomes 1, 2, 3, 4
  EXPECT_NEAR(durations[2] - durations[1], 0.02, 0.003);
  EXPECT_NEAR(durations[3] - durations[1], 0, 0.003);
  EXPECT_NEAR(durations[0], 0.45 + 0.12 + 0.05 + 0.45, 0.01);
}

TEST_F(GameFlow, SkipThroughARewardedVideoFinishesTheLevel) {
  Tap();
  const int level = lc().worldCurrentLevel;
  sdk->rewardedReady = true;
  flow().SkipLevel();
  EXPECT_TRUE(Custom_Advertisment::isAdPlaying);
  EXPECT_EQ(ads().rewardType, Custom_Advertisment::REWARD_TYPE::CONTINUE);
  EXPECT_EQ(Sent(Analytics::kAppAnalytics, names::RewardVideo(RewardPlacement::LevelSkip).app), 1u);
  EXPECT_EQ(Sent(Analytics::kAttribution, names::RewardVideo(RewardPlacement::LevelSkip).attribution), 1u);
  Advance(1);
  EXPECT_EQ(lc().worldCurrentLevel, level);  // nothing until the video pays out

  ads().OnRewardVideoComplete();
  Advance(2);
  EXPECT_EQ(lc().worldCurrentLevel, level + 1);
  EXPECT_EQ(flow().gameState, GAMESTATE::MAINMENU);
  EXPECT_FALSE(GameData::isStarted);
  EXPECT_TRUE(ads().isIntersitialAllowed);  // cleared by the payout, set again by the reset

  // A video paid for something else leaves the level alone.
  Tap();
  ads().Show_Reward_Video(Custom_Advertisment::REWARD_TYPE::BOOSTERS);
  ads().OnRewardVideoComplete();
  Advance(2);
  EXPECT_EQ(lc().worldCurrentLevel, level + 1);
  EXPECT_TRUE(GameData::isStarted);
}

TEST_F(GameFlow, SkipWaitsForAVideoThenApologises) {
  Tap();
  flow().SkipLevel();
  EXPECT_TRUE(NativePopups::isBusyShown());
  Advance(5);
  sdk->rewardedReady = true;  // one arrives while the indicator shows
  Frames(2);
  EXPECT_FALSE(NativePopups::isBusyShown());
  EXPECT_TRUE(Custom_Advertisment::isAdPlaying);
  EXPECT_EQ(ads().rewardType, Custom_Advertisment::REWARD_TYPE::CONTINUE);

  sdk->rewardedReady = false;
  flow().SkipLevel();
  Advance(19.5);
  EXPECT_TRUE(NativePopups::isBusyShown());
  EXPECT_FALSE(NativePopups::isMessageBoxShown());
  Advance(1);
  DismissNoVideoMessage();
  EXPECT_TRUE(GameData::isStarted);
}

TEST_F(GameFlow, HudButtonsAndTheLevelsAtTheEndsOfTheBar) {
  const std::string hud = "Canvas/Gameplay/GameplayButtons/";
  // The middle of the screen is the touch area, not a widget.
  EXPECT_EQ(UiEventSystem::HitTest({540, 960}).component,
            static_cast<Component*>(UI_Screen_Manager::instance->touch_Detector));
  EXPECT_EQ(Text("Canvas/Gameplay/ProgressBar/From/Label"), "1");
  EXPECT_EQ(Text("Canvas/Gameplay/ProgressBar/To/Label"), "2");
  Tap();
  EXPECT_FALSE(Shown(hud + "ReloadParent/Reload"));
  Advance(1.1);
  ASSERT_TRUE(Shown(hud + "ReloadParent/Reload"));
  EXPECT_TRUE(Shown("Canvas/Gameplay/ProgressBar"));

  const size_t builds = Log::Count("CREATING LEVEL ");
  EXPECT_EQ(Click(hud + "ReloadParent/Reload"), "");
  Advance(2);
  EXPECT_EQ(Log::Count("CREATING LEVEL "), builds + 1);
  EXPECT_EQ(flow().gameState, GAMESTATE::MAINMENU);
  EXPECT_TRUE(Shown("Canvas/MainMenu"));
  EXPECT_EQ(lc().worldCurrentLevel, 1);

  Tap();
  Advance(1.1);
  sdk->rewardedReady = true;
  EXPECT_EQ(Click(hud + "Skip"), "");
  Advance(0.5);
  EXPECT_TRUE(GameData::isStarted);  // nothing until the video pays out
  ads().OnRewardVideoComplete();
  Advance(2);
  EXPECT_EQ(Text("Canvas/Gameplay/ProgressBar/From/Label"), "2");
  EXPECT_EQ(Text("Canvas/Gameplay/ProgressBar/To/Label"), "3");
  // The label names the board being played, not the one just skipped.
  EXPECT_EQ(Text("Canvas/Gameplay/LevelLabel"), "LEVEL 2");
  Level_UI_Manager::instance->Select_Click(Level_Creator::_WORLDTYPE::NORMAL, 40);
  EXPECT_EQ(Text("Canvas/Gameplay/LevelLabel"), "LEVEL 40");
  EXPECT_EQ(Text("Canvas/Gameplay/ProgressBar/From/Label"), "40");

  // The tuning record hides the reload button's parent.
  tuning().RELOAD_BUTTON_STATUS = 0;
  XML_CONSTANTS::on_XML_Loaded->Invoke();
  EXPECT_FALSE(scene().Find(hud + "ReloadParent")->activeSelf());
}

TEST_F(GameFlow, SteeringSwitchPicksTheSetAndShowsOneLabel) {
  const std::string row = "Canvas/Settings/Panel/Sensitivity/";
  Advance(5);
  ASSERT_EQ(Click("Canvas/MainMenu/MenuButtons/Settings"), "");
  Advance(0.5);
  for (int flip = 0; flip < 2; ++flip) {
    ASSERT_EQ(Click(row + "Toggle"), "");
    const bool low = scene().Find(row + "Toggle")->GetComponent<Toggle>()->isOn();
    EXPECT_EQ(WiperController::isNormalSensitivity, !low);
    EXPECT_TRUE(WiperController::isSensitivitySet);
    EXPECT_EQ(WiperController::instance->currentSet,
              low ? &WiperController::instance->lowSet : &WiperController::instance->normalSet);
    EXPECT_EQ(Shown(row + "Normal"), !low);
    EXPECT_EQ(Shown(row + "Low"), low);
  }
}

// Touches the touch area never sees as a press and release in turn: none starts play twice,
// leaves the flow waiting, or moves the scooper without a drag.
TEST_F(GameFlow, StrayTouchesNeitherMoveTheScooperNorStickTheFlow) {
  const Vector3 home = WiperController::instance->rb->position();
  auto still = [&] { return Vector3::Distance(WiperController::instance->rb->position(), home) < 0.01f; };

  Drag(900, 1700);  // a drag with no press
  Frames(3);
  Release(900, 1700);  // a release with no press
  Frames(3);
  Press(-200, 2500);  // outside the window
  Frames(2);
  Release(-200, 2500);
  Frames(2);
  EXPECT_EQ(flow().gameState, GAMESTATE::MAINMENU);
  EXPECT_FALSE(GameData::isStarted);
  EXPECT_TRUE(still());

  // Two presses without a release: one touch-down reaches the joystick and the scooper, and
  // the flow starts once.
  int downs = 0;
  const auto token = NewJoyStick::onTouchStarted->Add([&downs](bool down) { downs += down; });
  Press(540, 960);
  Frames(1);
  Press(540, 960);
  Frames(1);
  EXPECT_EQ(flow().gameState, GAMESTATE::GAMEPLAY);
  EXPECT_EQ(downs, 1);
  Advance(0.5);
  EXPECT_TRUE(NewJoyStick::isJoyStickEnabled);
  EXPECT_EQ(NewJoyStick::instance->rawAxis, Vector2(0, 0));
  Release(540, 960);
  Frames(1);
  Release(540, 960);
  Frames(1);
  NewJoyStick::onTouchStarted->Remove(token);
  EXPECT_FALSE(NewJoyStick::instance->isDetect);
  EXPECT_FALSE(UI_Screen_Manager::isTouchDetectPressed);
  Advance(1);
  EXPECT_TRUE(still());

  // A frame of 5 s (the window was dragged) in the middle of a drag and during the reset.
  Press(540, 400);
  Frames(1);
  Drag(540, 1400);
  Frames(1);
  engine->Frame(5.0);
  Release(540, 1400);
  Frames(1);
  flow().NextLevel_Click();
  Frames(2);
  engine->Frame(5.0);
  Advance(0.65);  // the new board is built, the fade is lifting
  ASSERT_TRUE(flow().isReseting);
  ASSERT_TRUE(flow().isReadyToStart);
  Tap();
  EXPECT_FALSE(GameData::isStarted);
  Advance(1.5);
  EXPECT_EQ(flow().gameState, GAMESTATE::MAINMENU);
  EXPECT_FALSE(flow().isReseting);
  EXPECT_TRUE(flow().isReadyToStart);
  EXPECT_NEAR(WiperController::instance->rb->position().z, home.z, 0.01f);  // back on its start
  Tap();
  EXPECT_EQ(flow().gameState, GAMESTATE::GAMEPLAY);
}

// A finger that goes down while the fade lifts off the new board and stays down: the menu it
// returns to leaves for play, and that play has started and steers.
TEST_F(GameFlow, APressHeldThroughTheEndOfTheResetStartsTheNewBoard) {
  Tap();
  const Vector3 home = WiperController::instance->rb->position();
  flow().NextLevel_Click();
  Advance(0.65);
  ASSERT_TRUE(flow().isReseting);
  ASSERT_TRUE(flow().isReadyToStart);
  Press(540, 1400);
  Frames(1);
  EXPECT_FALSE(GameData::isStarted);
  while (flow().isReseting) Frames(1);
  Frames(1);
  EXPECT_EQ(flow().gameState, GAMESTATE::GAMEPLAY);
  EXPECT_TRUE(GameData::isStarted);
  EXPECT_FALSE(flow().isReadyToStart);
  Advance(0.4);
  Drag(540, 600);
  Advance(0.5);
  EXPECT_GT(Vector3::Distance(WiperController::instance->rb->position(), home), 0.1f);
  Release(540, 600);
  Frames(1);
}

TEST_F(GameFlow, CaptureBuildGoesStraightToTheNextBoardAndKeepsThePile) {
  GameObject& cam = scene().CreateObject("VideoCamera");
  RecordingBuild::instance->videoCamera = &cam.AddComponent<Camera>();
  GameObject& pile = *lc().board.GeneratedCubeParent;
  scene().CreateObject("LooseCube", &pile.transform());
  const int cubes = pile.transform().childCount();
  PlayerController::isDirectNewLevel = true;
  Tap();
  sdk->rewardedReady = true;
  flow().SkipLevel();
  ads().OnRewardVideoComplete();
  Advance(1.1);
  EXPECT_TRUE(lc().destoryPlate == nullptr || lc().destoryPlate->activeSelf());
  Advance(0.3);  // the first half of the camera pulse
  EXPECT_EQ(lc().worldCurrentLevel, 1) << "the hop builds level 1; the capture's own counter moves on";
  EXPECT_EQ(RecordingBuild::instance->RecordLevelNumber, 2);
  EXPECT_GE(pile.transform().childCount(), cubes) << "the level hop keeps the cubes it had";
  Advance(0.5);
  EXPECT_NEAR(RecordingBuild::instance->videoCamera->fieldOfView, 60, 0.5f);  // back from the dip
  EXPECT_FALSE(fill().isBreakMode);

  // Outside the capture build a new board clears the pile.
  PlayerController::isDirectNewLevel = false;
  lc().CreateLevel(-1);
  Frames(1);
  EXPECT_EQ(pile.transform().childCount(), 0);
}
}  // namespace
