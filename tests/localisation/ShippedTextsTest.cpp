/*
 * Builds the game's scene with the device language forced to Japanese and compares texts that are
 * put together from a translation and a number. Labels are found by their path in the scene or
 * through the booster manager. The HUD text is read last, after a click has started the game.
 */
#include <gtest/gtest.h>

#include <string>

#include "control/GameData.h"
#include "economy/Booster_Manager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/services/SystemLanguage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "scene/GameScene.h"
#include "support/HeadlessFixture.h"
#include "ui/UI_Screen_Manager.h"

namespace {
// The shipped scene and string table on a Japanese device.
class ShippedTextsTest : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    // Must come before the scene is built, so that the labels are composed in Japanese from the
    // start.
    SystemLanguage::SetOverride(Language::Japanese);
    GameScene::Build(scene());
    Frames(1);
  }
  void TearDown() override {
    // The test's click starts the game, and both this flag and the language override are static,
    // so they would carry over into later tests.
    GameData::isStarted = false;
    SystemLanguage::SetOverride(std::nullopt);
    HeadlessFixture::TearDown();
  }
  std::string TextAt(const std::string& path) {
    GameObject* obj = scene().Find(path);
    const Label* label = obj ? obj->GetComponent<Label>() : nullptr;
    // A missing object or label yields a text naming the path, so the failed comparison says what
    // was not found.
    return label ? label->text : "(no label at " + path + ")";
  }
};
}  // namespace

TEST_F(ShippedTextsTest, ComposedLabelsOfTheHudTheStoreAndTheBoosterReadInJapanese) {
  const std::string characters = "Canvas/Store/Panel/Characters/Content/";
  EXPECT_EQ(TextAt(characters + "8/UIB - btn_ch_Video/LBL_Video_Amount"), "残り3回");
  EXPECT_EQ(TextAt(characters + "10/UIB - btn_ch_Distance/LBL_Distance_Amount"), "レベル10");
  const Booster_Manager* boosters = Booster_Manager::instance;
  const BOOSTER* booster = boosters && !boosters->boosters.empty() ? &boosters->boosters[0] : nullptr;
  // Stops the test here, since the next lines dereference all three pointers.
  ASSERT_TRUE(booster && booster->popupMessage && booster->timer_LBL);
  EXPECT_EQ(booster->popupMessage->text, "5分間スクーパーが2倍に！");
  EXPECT_EQ(booster->timer_LBL->text, "5分");

  // The HUD shows the scene's sample of its level text until a level ends.
  UI_Screen_Manager::instance->startGameTrigger->RaiseClick();
  Advance(0.5);
  EXPECT_EQ(TextAt("Canvas/Gameplay/LevelLabel"), "レベル 1");
}
