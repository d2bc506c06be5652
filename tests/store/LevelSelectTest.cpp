/*
 * Builds the whole game headless from two stored level numbers and checks how the normal and
 * Christmas level grids mark, open and scroll their buttons. Build stores the progress first and
 * then makes the scene, so every test calls it before it touches a button. Clicks travel through
 * the real button paths, simulated time lets the window open or close, and the results are read
 * from Level_UI_Manager and Level_Creator.
 */
#include <gtest/gtest.h>

#include "flow/PlayerController.h"
#include "level/LevelProgress.h"
#include "level/Level_Creator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "scene/GameScene.h"
#include "store/Level_UI_Manager.h"
#include "support/HeadlessFixture.h"
#include "ui/Kel_Events.h"

using _WORLDTYPE = LevelCatalogue::_WORLDTYPE;

namespace {
// Buttons are named by their 1-based level number, which is appended to these prefixes: "3" gives
// level 3, held at index 2 of the grid's list.
const char* kNormalGrid = "Canvas/LevelSelect/Panel/Normal/Content/";
const char* kWinterGrid = "Canvas/LevelSelect/Panel/Christmas/Content/";

class LevelSelectTest : public HeadlessFixture {
 protected:
  // Exactly the mark of `state` shows on the button.
  static void ExpectMarks(const lvl_element& e, lvl_element::State state) {
    // Each mark is compared with its own state, so a stale second mark fails just as a missing one
    // does.
    EXPECT_EQ(e.state, state) << "level " << e.Index;
    EXPECT_EQ(e.lockMark->activeSelf(), state == lvl_element::State::Locked) << "level " << e.Index;
    EXPECT_EQ(e.currentMark->activeSelf(), state == lvl_element::State::Current) << "level " << e.Index;
    EXPECT_EQ(e.completedMark->activeSelf(), state == lvl_element::State::Completed) << "level " << e.Index;
  }
  // The stored reached levels of both worlds, then the whole game.
  void Build(int normal, int winter) {
    // Both values are written before the scene exists, so that start-up already finds them.
    LevelProgress::kCurrentLevel.Set(normal);
    LevelProgress::kWorldCurrentLevel.At("CHRISTMAS").Set(winter);
    GameScene::Build(scene());
    Frames(1);
  }
  Level_UI_Manager& levels() { return *Level_UI_Manager::instance; }
  GameObject& window() { return levels().levelSelection_Kel->gameObject(); }
  void OpenWindow() {
    // A gtest ASSERT returns from the enclosing function, which is why this helper returns void.
    ASSERT_EQ(Click("Canvas/MainMenu/MenuButtons/Levels"), "");
    Advance(0.4);
    ASSERT_TRUE(window().activeSelf());
  }
};

TEST_F(LevelSelectTest, EachGridIsPlayableInColourUpToItsWorldsHighestLevel) {
  Build(5, 1);
  const struct {
    _WORLDTYPE world;
    int highest;
  } cases[] = {{_WORLDTYPE::NORMAL, 5}, {_WORLDTYPE::CHRISTMAS, 1}};
  for (const auto& c : cases) {
    const Level_UI_Manager::_LEVEL_SCROLL* grid = levels().GetScrollType(c.world);
    ASSERT_NE(grid, nullptr);
    ASSERT_GT(grid->lvl_Elements.size(), 6u);
    for (size_t j = 0; j < grid->lvl_Elements.size(); ++j) {
      const lvl_element& e = *grid->lvl_Elements[j];
      // j counts from 0 and levels from 1. With 5 reached, j = 4 (level 5) is the last playable
      // button and j = 5 (level 6) the first locked one.
      const bool playable = static_cast<int>(j) < c.highest;
      EXPECT_EQ(e.Index, static_cast<int>(j) + 1);
      EXPECT_EQ(e.Unlock_Status, playable) << LevelCatalogue::WorldName(c.world) << " level " << j + 1;
      EXPECT_EQ(e.ch_Image->material == nullptr, playable) << LevelCatalogue::WorldName(c.world) << " level " << j + 1;
      // With 5 reached, levels 1 to 4 are Completed, 5 is Current and the rest Locked. With 1
      // reached, no level is Completed.
      ExpectMarks(e, static_cast<int>(j) + 1 < c.highest   ? lvl_element::State::Completed
                     : static_cast<int>(j) + 1 == c.highest ? lvl_element::State::Current
                                                            : lvl_element::State::Locked);
    }
  }
  // A level won since raises the reached level; the next refresh (after a board reset) unlocks it.
  LevelProgress::kCurrentLevel.Set(7);
  // Nothing hands the 7 to the grid, so the refresh has to read the stored level again. Index 6 is
  // level 7, index 7 is level 8.
  levels().RefreshLevel_UI();
  const std::vector<lvl_element*>& normal = levels().GetScrollType(_WORLDTYPE::NORMAL)->lvl_Elements;
  EXPECT_TRUE(normal[6]->Unlock_Status);
  EXPECT_FALSE(normal[7]->Unlock_Status);
  // The ring moves on to the new level; the one it left is completed, and the grey goes.
  ExpectMarks(*normal[4], lvl_element::State::Completed);
  ExpectMarks(*normal[6], lvl_element::State::Current);
  // Edge colours are compared with level 1's rather than with a fixed value, so the palette may
  // change freely.
  EXPECT_EQ(normal[5]->ch_Image->edgeColor, normal[0]->ch_Image->edgeColor);
  EXPECT_NE(normal[7]->ch_Image->edgeColor, normal[0]->ch_Image->edgeColor);
}

TEST_F(LevelSelectTest, ATapOnAPlayableLevelBuildsItAndClosesTheWindow) {
  // Both reached levels lie above the ones tapped below, so a tap that overwrote the progress
  // would show.
  Build(10, 4);
  Level_Creator& lc = *Level_Creator::instance;
  OpenWindow();
  ASSERT_EQ(Click(std::string(kWinterGrid) + "3"), "");
  EXPECT_EQ(lc.worldtype, _WORLDTYPE::CHRISTMAS);
  EXPECT_EQ(lc.worldCurrentLevel, 3);
  Advance(0.4);
  EXPECT_FALSE(window().activeSelf());
  // Playing an older level leaves the reached level where it was.
  EXPECT_EQ(lc.GetHighestUnlockedLevel(_WORLDTYPE::CHRISTMAS), 4);

  // The first tap closed the window, so it is opened again; this tap also checks the way back from
  // the Christmas world.
  OpenWindow();
  ASSERT_EQ(Click(std::string(kNormalGrid) + "7"), "");
  EXPECT_EQ(lc.worldtype, _WORLDTYPE::NORMAL);
  EXPECT_EQ(lc.worldCurrentLevel, 7);
  EXPECT_EQ(lc.progress.CurrentLevel, 10);
}

TEST_F(LevelSelectTest, TapsOnALockedLevelOrDuringAResetDoNothing) {
  Build(3, 1);
  Level_Creator& lc = *Level_Creator::instance;
  OpenWindow();
  // The click itself succeeds on a locked button, so the refusal comes from the game and not from
  // a missed target.
  ASSERT_EQ(Click(std::string(kNormalGrid) + "4"), "");
  ASSERT_EQ(Click(std::string(kWinterGrid) + "2"), "");
  EXPECT_EQ(lc.worldtype, _WORLDTYPE::NORMAL);
  EXPECT_EQ(lc.worldCurrentLevel, 3);

  // Level 2 is playable with 3 reached, so only the running reset can hold this tap back.
  PlayerController::instance->isReseting = true;
  ASSERT_EQ(Click(std::string(kNormalGrid) + "2"), "");
  EXPECT_EQ(lc.worldCurrentLevel, 3);
  PlayerController::instance->isReseting = false;
  Advance(0.4);
  EXPECT_TRUE(window().activeSelf());
}

TEST_F(LevelSelectTest, EachGridOpensScrolledToItsHighestLevel) {
  // Both results fit 200 * level / 4 - 400: 1000 - 400 = 600 for level 20 and 150 - 400 = -250 for
  // level 3.
  EXPECT_FLOAT_EQ(Level_UI_Manager::ScrollOffset(200, 20, 4), 600);
  EXPECT_FLOAT_EQ(Level_UI_Manager::ScrollOffset(200, 3, 4), -250);
  Build(20, 1);
  Advance(0.2);
  const RectTransform* normal = levels().GetScrollType(_WORLDTYPE::NORMAL)->scrollRect->content();
  EXPECT_FLOAT_EQ(normal->anchoredPosition().y, 600);
  // A level near the top of a grid leaves the grid at its top, not scrolled past it.
  const RectTransform* winter = levels().GetScrollType(_WORLDTYPE::CHRISTMAS)->scrollRect->content();
  EXPECT_FLOAT_EQ(winter->anchoredPosition().y, 0);
}
}  // namespace

namespace {
// A level button carries its unlock kind with the store entries' members and values, and
// shows it to the QA driver by name.
TEST_F(LevelSelectTest, LevelButtonsCarryTheStoreEntriesUnlockKinds) {
  using U = lvl_element::UNLOCKTYPE;
  // Number and name are both fixed here, so reordering the kinds fails even if their names stay.
  const struct {
    U type;
    int value;
    const char* name;
  } kinds[] = {{U::COINS, 0, "COINS"},   {U::VIDEOS, 1, "VIDEOS"},       {U::DISTANCE, 2, "DISTANCE"},
               {U::SOCIAL, 3, "SOCIAL"}, {U::FREE, 4, "FREE"},           {U::RETENTION, 5, "RETENTION"},
               {U::DELETED, 6, "DELETED"}};
  Build(5, 1);
  lvl_element& button = *levels().GetScrollType(_WORLDTYPE::NORMAL)->lvl_Elements[0];
  for (const auto& k : kinds) {
    EXPECT_EQ(static_cast<int>(k.type), k.value) << k.name;
    button.unlock_Type = k.type;
    // A new map for each kind keeps an earlier kind's text from passing for this one.
    std::map<std::string, FieldValue> fields;
    button.DescribeForDriver(fields);
    const std::string* shown = fields["lvl_element.unlock_Type"].asString();
    ASSERT_NE(shown, nullptr) << k.name;
    EXPECT_EQ(*shown, k.name);
  }
}
}  // namespace
