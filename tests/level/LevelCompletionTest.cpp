/*
 * Plays levels to their end on a headless board and checks what follows the fills: the flashing
 * holes, the win, the three taps that break the board, and the reward or the skip to the next
 * level. Build makes the picture and scene and replaces FillProgress's outgoing links with
 * counters; Fill reports painted holes directly, without moving cubes, and Advance runs game time
 * past the delays between the stages. The game's objects are reached through their static
 * instances, so those calls are valid only after Build.
 */
#include <gtest/gtest.h>

#include <array>

#include "BoardFixture.h"
#include "config/XML_CONSTANTS.h"
#include "control/GameData.h"
#include "flow/FillProgress.h"
#include "level/Cell.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "presentation/ThemeManager.h"
#include "ui/KelGlobal.h"

namespace {
// Ten holes in two rows, and a one-hole picture.
const std::vector<std::string> kTen{"RRRRR", "GGGGG"};
// One opaque pixel among transparent ones, so the level has a single hole and three taps have to
// share it.
const std::vector<std::string> kOne{"R..", "..."};

class LevelCompletion : public BoardFixture {
 protected:
  // The picture must be written before BuildScene, which makes the catalogue from the pictures
  // present, and the links are set after it because FillProgress belongs to the scene.
  void Build(const std::vector<std::string>& rows, int magnetism = 3) {
    Picture("NORMAL", "1", rows);
    BuildScene();
    Frames(1);
    Advance(0.05);
    XML_CONSTANTS::instance->VARIABLE.MIN_CUBE_MAGNETISM = magnetism;
    window = &scene().CreateObject("BreakWindow");
    window->SetActive(false);
    progress().kel_BreakWindow = window->handle();
    // Counting the two links separately lets a test tell a win that shows the reward from a skip
    // that goes straight to the next level.
    progress().links.ShowReward = [this](int) { ++rewards; };
    progress().links.NextLevel_Click = [this] { ++nextLevels; };
    GameData::isStarted = true;  // play has begun
  }
  void Fill(int n) {
    // One unit per call, so the counter passes through every value and the start of the flash can
    // be pinned to an exact fill.
    for (int i = 0; i < n; ++i) progress().UpdatePaintedCounter(1);
  }
  // A hole counts as broken once its rigidbody is no longer kinematic, which is when physics
  // begins to move it.
  int Broken() const {
    int n = 0;
    for (Cell* hole : Level_Creator::instance->board.emptyCubeList) n += hole->rb->isKinematic() ? 0 : 1;
    return n;
  }
  FillProgress& progress() { return *FillProgress::instance; }
  void FlashesAndWinsOnce(int magnetism, int flashesAt);
  void BreaksInShares(const std::vector<std::string>& picture, int holes, std::array<int, 3> afterEachTap);

  GameObject* window = nullptr;
  int rewards = 0, nextLevels = 0;
};

// The highlight starts with the fill that leaves `magnetism` holes open; the win fires once.
void LevelCompletion::FlashesAndWinsOnce(int magnetism, int flashesAt) {
  Build(kTen, magnetism);
  // Stops one fill short of the threshold: with a lead of 3, six fills leave four of ten holes
  // open and the seventh leaves three.
  Fill(flashesAt - 1);
  EXPECT_FALSE(FillProgress::isMagnetism);
  Fill(1);
  EXPECT_TRUE(FillProgress::isMagnetism);
  // With a lead of 0 the flash and the win come from the same tenth fill, so there is no stage
  // between them in which to check the flash material.
  if (flashesAt < 10) {
    for (Cell* hole : lc().board.emptyCubeList) {
      EXPECT_EQ(hole->mr->sharedMaterial, ThemeManager::instance->emptyCubeFlash_Mat);
      EXPECT_TRUE(hole->mr->enabled());
    }
    Fill(10 - flashesAt);
  }
  EXPECT_TRUE(progress().isBreakMode);
  Fill(5);  // late contacts
  // The count stays at the number of holes: 10 fills and 5 late ones still give 10.
  EXPECT_EQ(progress().PaintedCounter, 10);
  EXPECT_EQ(progress().completions, 1);
  progress().LevelFinished(true);  // a video granted after the win
  Advance(0.1);
  EXPECT_EQ(progress().completions, 1);

  const ThemeManager& themes = *ThemeManager::instance;
  // The win switches the shared run-time material to the outline shader; ResetVariables must
  // restore the backup's shader, or the next level's cubes would keep the outline.
  EXPECT_EQ(themes.movingcube_Mat_Instance->shader(), themes.movingCubeOutline_Mat->shader());
  progress().ResetVariables();
  EXPECT_EQ(themes.movingcube_Mat_Instance->shader(), themes.backupMovingCube->shader());
  EXPECT_FALSE(FillProgress::isMagnetism);
}

TEST_F(LevelCompletion, TheLastThreeHolesFlashFromTheSeventhFillOfTen) { FlashesAndWinsOnce(3, 7); }
TEST_F(LevelCompletion, WithoutALeadTheFlashStartsWithTheWin) { FlashesAndWinsOnce(0, 10); }

// Three taps break the holes in shares (the last takes the remainder); a storm of further
// taps changes nothing and the level completes once.
void LevelCompletion::BreaksInShares(const std::vector<std::string>& picture, int holes,
                                     std::array<int, 3> afterEachTap) {
  Build(picture);
  // Read before the fills, because completing the level raises it.
  const int level = lc().progress.CurrentLevel;
  Fill(holes);
  EXPECT_FALSE(progress().BreakTap()) << "the window takes taps only after a second";
  // The window is already visible at 0.85 seconds but becomes ready for taps only by 1.05, so the
  // time is advanced in two parts.
  Advance(0.85);
  EXPECT_TRUE(window->activeSelf());
  Advance(0.2);
  ASSERT_TRUE(progress().isBreakTapReady);
  EXPECT_TRUE(window->activeSelf()) << "the window closes on the first tap, not before";
  for (int tap = 0; tap < 3; ++tap) {
    ASSERT_TRUE(progress().BreakTap());
    // Each share is a third in whole numbers: ten holes break 3, 3 and then the 4 that remain; one
    // hole gives 0, 0 and 1.
    EXPECT_EQ(Broken(), afterEachTap[static_cast<size_t>(tap)]) << "tap " << tap;
    EXPECT_FALSE(window->activeSelf());
  }
  for (int tap = 0; tap < 20; ++tap) progress().BreakTap();
  EXPECT_EQ(lc().breakCounter, 3);
  // Each cell breaks away whole, its filled-hole floor gone with the trigger it replaced.
  for (Cell* hole : lc().board.emptyCubeList) {
    EXPECT_FALSE(hole->FloorBox() && hole->FloorBox()->enabled());
    EXPECT_FALSE(hole->bc->isTrigger());
  }
  EXPECT_TRUE(progress().isBreakMode);
  Advance(0.6);
  EXPECT_FALSE(progress().isBreakMode);
  Advance(4.7);  // the banner holds before the reward
  EXPECT_TRUE(progress().isBreakFinished);
  EXPECT_EQ(progress().completions, 1);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(nextLevels, 0);
  EXPECT_EQ(lc().progress.CurrentLevel, level + 1);
}

TEST_F(LevelCompletion, TenHolesBreakThreeThreeFourAndATapStormCompletesOnce) { BreaksInShares(kTen, 10, {3, 6, 10}); }
TEST_F(LevelCompletion, AOneHolePictureBreaksOnTheLastTap) { BreaksInShares(kOne, 1, {0, 0, 1}); }

TEST_F(LevelCompletion, BrokenCellsTakeNoPartInLaterWavePasses) {
  Build(kTen);
  Fill(10);
  Advance(1.1);
  progress().BreakTap();
  Cell& broken = *lc().board.emptyCubeList.front();
  Cell& kept = *lc().board.emptyCubeList.back();
  // Ends the tween this cell may already have, so an active one afterwards can only come from the
  // wave pass below. The single tap broke a first share of three, which leaves the last cell
  // whole.
  KelGlobal::Kel_KillTween(kept.attachedTween);
  lc().DoWaveEffect();
  EXPECT_FALSE(broken.attachedTween.IsActive());
  EXPECT_TRUE(kept.attachedTween.IsActive());
}

TEST_F(LevelCompletion, TheBreakHintShowsOnNormalLevelsOneToFive) {
  // All six pictures must exist before Build, because the catalogue lists only what is there when
  // the scene is built.
  for (int i = 1; i <= 6; ++i) Picture("NORMAL", std::to_string(i), kTen);
  Build(kTen);
  GameObject& hint = scene().CreateObject("BreakHint");
  progress().breakTapAnimation = hint.handle();
  for (const auto& [level, shown] : {std::pair{5, true}, std::pair{6, false}}) {
    SCOPED_TRACE(level);
    lc().CreateLevel(level);
    Advance(0.05);
    // Clears the win of the previous pass; without that, the ten fills below would not complete
    // the second level.
    progress().ResetVariables();
    GameData::isStarted = true;
    // Starts the hint in the opposite state, so the final check shows that the win really set it,
    // both on and off.
    hint.SetActive(!shown);
    Fill(10);
    EXPECT_EQ(hint.activeSelf(), shown);
  }
}

TEST_F(LevelCompletion, ASkippedLevelAdvancesWithoutRewardScreenOrBreaks) {
  Build(kTen);
  const int level = lc().progress.CurrentLevel;
  Fill(4);
  // Only four of ten holes are filled, so this call alone ends the level: it advances once, with
  // no reward and no hole broken.
  progress().LevelFinished(true);
  Advance(0.3);
  EXPECT_TRUE(progress().isBreakFinished);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(nextLevels, 1);
  EXPECT_EQ(lc().progress.CurrentLevel, level + 1);
  EXPECT_EQ(Broken(), 0);
}

TEST_F(LevelCompletion, TheProgressBarEasesSlowlyBelow85PercentAndQuicklyAbove) {
  Build(kTen);
  Fill(1);
  // One fill of ten sets a target of 0.1. After 0.15 seconds the bar is still on its way, and by
  // 0.35 it has arrived.
  Advance(0.15);
  EXPECT_GT(progress().display_levelPercentage, 0.02f);
  EXPECT_LT(progress().display_levelPercentage, 0.08f);
  Advance(0.2);
  EXPECT_FLOAT_EQ(progress().display_levelPercentage, 0.1f);
  // Each fill gets the full 0.35 seconds to settle, so the bar stands at 0.8 before the fill that
  // crosses the limit.
  for (int i = 2; i <= 8; ++i) {
    Fill(1);
    Advance(0.35);
  }
  Fill(1);  // 0.9: the quick step
  // Below the limit a step of the same size was unfinished after 0.15 seconds; here 0.12 must be
  // enough.
  Advance(0.12);
  EXPECT_FLOAT_EQ(progress().display_levelPercentage, 0.9f);
}
}  // namespace
