/*
 * Builds the complete game scene headless and drives it through scene-path clicks, triggers and
 * the touch handler, then checks which screens are showing and which settings were kept. Screen
 * changes take game time, so the tests call Advance before they check the result. Screens and
 * widgets are looked up by path or name, so renaming one in the scene breaks the lookups here. The
 * screen manager and the audio and haptic flags are read through static members.
 */
#include <gtest/gtest.h>

#include "control/GameData.h"
#include "platform/core/FieldRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiScreen.h"
#include "presentation/AudioManager.h"
#include "presentation/CustomHaptic.h"
#include "scene/GameScene.h"
#include "support/HeadlessFixture.h"
#include "ui/UI_Screen_Manager.h"

namespace {
// The shipped screens in the whole game scene.
class GameScreensTest : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    GameScene::Build(scene());
    Advance(0.5);
  }
  // The path must name an object in the scene, since what Find returns is dereferenced at once.
  bool Active(const char* path) { return scene().Find(path)->activeSelf(); }
};
}  // namespace

TEST_F(GameScreensTest, TheScreenManagerReachesEveryWidgetItUpdates) {
  const UI_Screen_Manager* m = UI_Screen_Manager::instance;
  ASSERT_NE(m, nullptr);
  // The cast to const void* lets pointers of unrelated types share one list, where each is tested
  // for null.
  for (const void* ref :
       {static_cast<const void*>(m->mainMenu.lbl_coinCount), static_cast<const void*>(m->mainMenu.lbl_currentLevel),
        static_cast<const void*>(m->mainMenu.lbl_destLevel), static_cast<const void*>(m->mainMenu.progress_level),
        static_cast<const void*>(m->fade.fadeSpr), static_cast<const void*>(m->cameras.mainCam),
        static_cast<const void*>(m->cameras.uicam), static_cast<const void*>(m->effects.gift_Par),
        static_cast<const void*>(m->startGameTrigger), static_cast<const void*>(m->gameOverTrigger),
        static_cast<const void*>(m->touch_Detector)})
    EXPECT_NE(ref, nullptr);
  EXPECT_TRUE(FieldRegistry::Has("UI_Screen_Manager.isTouchDetectPressed"));
  EXPECT_EQ(m->fade.fadeSpr->color.a, 0);
}

TEST_F(GameScreensTest, TheTriggersLeadFromTheMenuIntoPlayAndBack) {
  EXPECT_TRUE(Active("Canvas/MainMenu"));
  EXPECT_FALSE(Active("Canvas/Gameplay"));
  UI_Screen_Manager::instance->startGameTrigger->RaiseClick();
  Advance(0.5);
  EXPECT_FALSE(Active("Canvas/MainMenu"));
  EXPECT_TRUE(UiScreen::Find("Gameplay")->isShown());
  UI_Screen_Manager::instance->gameOverTrigger->RaiseClick();
  Advance(0.5);
  EXPECT_TRUE(UiScreen::Find("MainMenu")->isShown());
  EXPECT_FALSE(Active("Canvas/Gameplay"));
}

TEST_F(GameScreensTest, TheSettingsWindowOpensFromTheMenuAndFromPlayAndClosesWithItsButton) {
  const std::pair<const char*, bool> openers[] = {{"Canvas/MainMenu/MenuButtons/Settings", false},
                                                  {"Canvas/Gameplay/GameplayButtons/Settings", true}};
  // The menu's button has to come first: the scene starts in the menu, and the second entry moves
  // it into play with nothing leading back.
  for (const auto& [opener, inPlay] : openers) {
    if (inPlay) {  // a tap on the touch area starts play; the HUD's buttons come 1 s later
      UI_Screen_Manager::instance->OnTouchDetect(true);
      Frames(1);
      UI_Screen_Manager::instance->OnTouchDetect(false);
      Advance(1.1);
    }
    ASSERT_EQ(Click(opener), "") << opener;
    Advance(0.4);
    EXPECT_TRUE(UiScreen::Find("Settings")->isShown()) << opener;
    // The opener's own centre is probed, so this shows that a press there now meets a Blocker and
    // no longer the button.
    const Vector2 behind = scene().Find(opener)->GetComponent<RectTransform>()->ScreenRect().center();
    EXPECT_EQ(UiEventSystem::HitTest(behind).kind, UiEventSystem::Target::Blocker) << "the dim takes the press";
    ASSERT_EQ(Click("Canvas/Settings/Panel/Close"), "");
    Advance(0.4);
    EXPECT_FALSE(Active("Canvas/Settings")) << opener;
  }
}

TEST_F(GameScreensTest, TheSettingsSwitchesKeepTheirStateAcrossARestart) {
  const char* switches[] = {"Canvas/Settings/Panel/Music/Toggle", "Canvas/Settings/Panel/Sound/Toggle",
                            "Canvas/Settings/Panel/Haptics/Toggle"};
  auto isOn = [this](const char* path) { return scene().Find(path)->GetComponent<Toggle>()->isOn(); };
  ASSERT_EQ(Click("Canvas/MainMenu/MenuButtons/Settings"), "");
  Advance(0.4);
  // A fresh install: music playing, sound effects off, haptics on; every switch off.
  for (const char* s : switches) {
    EXPECT_FALSE(isOn(s)) << s;
    ASSERT_EQ(Click(s), "") << s;
  }
  Advance(0.2);
  // Turning a switch on does not set every flag the same way: it leaves isMusic and isHaptic false
  // but isSound true.
  EXPECT_FALSE(AudioManager::isMusic);
  EXPECT_TRUE(AudioManager::isSound);
  EXPECT_FALSE(CustomHaptic::isHaptic);

  // StartEngine replaces the scene, so object pointers taken earlier are stale; isOn stays usable
  // because it looks up its path on each call.
  StartEngine();
  GameScene::Build(scene());
  Advance(0.5);
  for (const char* s : switches) EXPECT_TRUE(isOn(s)) << s;
  EXPECT_FALSE(AudioManager::isMusic);
  EXPECT_TRUE(AudioManager::isSound);
  EXPECT_FALSE(CustomHaptic::isHaptic);
  EXPECT_TRUE(scene().Find("Canvas/Settings/Panel/Haptics/Badge/OffLine")->activeSelf());
}
