/*
 * Checks how level progress is loaded, raised, stored and repaired, and how the catalogue and the
 * lock table are built. A test may put values into SecureSettings first, then builds the scene and
 * runs a frame, after which the live values in Level_Creator are compared with the stored ones.
 * Restart makes a new engine to show what survived on disk; a frame has to run before it so that
 * the writes are flushed. Log lines serve as evidence where a damaged value or a missing world is
 * replaced.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>

#include "BoardFixture.h"
#include "level/Stats.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/storage/SecureSettings.h"
#include "presentation/ThemeManager.h"

namespace {
using W = Level_Creator::_WORLDTYPE;

// Has the same name as the game's own LevelProgress, which is why the tests must write
// ::LevelProgress to reach that one.
class LevelProgress : public BoardFixture {
 protected:
  // The base must run first, since it prepares the folder the pictures go into. The scene is not
  // built here, so that a test can still change stored values beforehand.
  void SetUp() override {
    BoardFixture::SetUp();
    Picture("NORMAL", "1", {"R."});
    Picture("NORMAL", "2", {"RR"});
    Picture("CHRISTMAS", "1", {"G"});
  }
  void Restart() {
    StartEngine();
    BuildScene();
  }
};

TEST_F(LevelProgress, NewInstallStartsAtLevelOneWithEveryDefault) {
  BuildScene();
  Frames(1);
  EXPECT_EQ(lc().progress.CurrentLevel, 1);
  EXPECT_EQ(lc().worldCurrentLevel, 1);
  EXPECT_EQ(::LevelProgress::levelPlayCounter, 0);
  EXPECT_EQ(lc().progress.TestLevelApplied, 0);
  EXPECT_EQ(lc().GetHighestUnlockedLevel(W::NORMAL), 1);
  EXPECT_EQ(lc().GetHighestUnlockedLevel(W::CHRISTMAS), 1);
  EXPECT_EQ(lc().catalogue.extraWorlds.at(0).CurrentLevel, 1);
  EXPECT_TRUE(Log::Contains("CREATING LEVEL "));
  EXPECT_TRUE(Log::Contains("NORMAL/1"));
  // Loose cubes draw with the theme's run-time copy, never the material asset itself.
  ASSERT_NE(ThemeManager::instance, nullptr);
  EXPECT_EQ(lc().board.movingCube_Template->GetComponent<MeshRenderer>()->sharedMaterial,
            ThemeManager::instance->movingcube_Mat_Instance);
  EXPECT_NE(ThemeManager::instance->movingcube_Mat_Instance, ThemeManager::instance->movingCube_Mat);
}

TEST_F(LevelProgress, StoredProgressNeverGoesDown) {
  BuildScene();
  Frames(1);
  lc().IncrementLevel(1);
  lc().IncrementLevel(1);
  ::LevelProgress::levelPlayCounter = 4;
  lc().WriteData();
  EXPECT_EQ(SecureSettings::GetInt("CurrentLevel"), 3);

  // Lowers the level in memory from 3 to 2, while WriteData leaves the greater stored value alone.
  lc().IncrementLevel(-1);  // a won level reloaded
  lc().WriteData();
  EXPECT_EQ(SecureSettings::GetInt("CurrentLevel"), 3);
  EXPECT_EQ(lc().progress.CurrentLevel, 2);

  Frames(1);  // flushed to the database
  Restart();
  // The level comes back as 3 and not as the 2 last held in memory, because loading starts from
  // the stored value.
  EXPECT_EQ(lc().progress.CurrentLevel, 3);
  EXPECT_EQ(::LevelProgress::levelPlayCounter, 4);
  EXPECT_EQ(lc().GetHighestUnlockedLevel(W::NORMAL), 3);
}

TEST_F(LevelProgress, DamagedStoredProgressReadsClampedWithOneLogLine) {
  for (const int32_t stored : {std::numeric_limits<int32_t>::min(), 0, -5}) {
    SCOPED_TRACE(stored);
    StartEngine();
    SecureSettings::SetInt("CurrentLevel", stored);
    SecureSettings::SetInt("CHRISTMAS_CurrentLevel", stored);
    SecureSettings::SetInt("levelPlayCounter", stored);
    // Emptied after the settings are written, so the counts below cover only the lines logged
    // while this scene loads.
    Log::Clear();
    BuildScene();
    Frames(1);
    EXPECT_EQ(lc().progress.CurrentLevel, 1);
    EXPECT_EQ(lc().worldCurrentLevel, 1);
    EXPECT_EQ(lc().catalogue.extraWorlds.at(0).CurrentLevel, 1);
    EXPECT_EQ(::LevelProgress::levelPlayCounter, 0);
    // The first picture has one opaque pixel, so a requirement of 1 shows that level 1 was really
    // built from the clamped value.
    EXPECT_EQ(lc().board.requireCounter, 1);
    EXPECT_EQ(Log::Count("Stored CurrentLevel = " + std::to_string(stored) + " is out of range"), 1u);
    EXPECT_EQ(Log::Count("Stored CHRISTMAS_CurrentLevel = "), 1u);
    // Zero is a valid play count but not a valid level number, so only the negative values are
    // reported here.
    EXPECT_EQ(Log::Count("Stored levelPlayCounter = "), stored < 0 ? 1u : 0u);
  }
}

TEST_F(LevelProgress, GetWorldDataPlaysTheWorldItIsGiven) {
  // Higher than the world's single picture on purpose: the level number is kept as 3 and not cut
  // down to the number of pictures.
  SecureSettings::SetInt("CHRISTMAS_CurrentLevel", 3);
  BuildScene();
  Frames(1);
  ASSERT_EQ(lc().worldtype, W::NORMAL);
  lc().GetWorldData(W::CHRISTMAS);
  EXPECT_EQ(lc().worldtype, W::CHRISTMAS);
  EXPECT_EQ(lc().worldFinalList(), (std::vector<std::string>{"CHRISTMAS/1"}));
  EXPECT_EQ(lc().worldCurrentLevel, 3);
  // Comparing addresses shows that currentWorld refers to the catalogue's own entry, so changes
  // made through it are not lost in a copy.
  EXPECT_EQ(&lc().currentWorld(), &lc().catalogue.extraWorlds.at(0));

  lc().GetWorldData(W::NORMAL);
  EXPECT_EQ(lc().worldFinalList(), (std::vector<std::string>{"NORMAL/1", "NORMAL/2"}));
  EXPECT_EQ(lc().worldCurrentLevel, 1);
  EXPECT_EQ(&lc().currentWorld(), &lc().sceneWorld);

  // Removes the extra worlds, so the request below finds no match and has to fall back to NORMAL
  // with a log line.
  lc().catalogue.extraWorlds.clear();
  Log::Clear();
  lc().GetWorldData(W::CHRISTMAS);
  EXPECT_EQ(lc().worldtype, W::NORMAL);
  EXPECT_TRUE(Log::Contains("The level catalogue has no world CHRISTMAS: playing NORMAL"));
}

TEST_F(LevelProgress, ExtraWorldKeepsItsOwnProgress) {
  BuildScene();
  // Set between building the scene and its first frame, because that frame is when the world's
  // data is read.
  lc().worldtype = W::CHRISTMAS;
  Frames(1);
  EXPECT_EQ(lc().worldFinalList(), (std::vector<std::string>{"CHRISTMAS/1"}));
  lc().IncrementLevel(1);
  lc().WriteData();
  EXPECT_EQ(SecureSettings::GetInt("CHRISTMAS_CurrentLevel"), 2);
  // The default of 1 covers a key that was never stored; either way the normal world's progress
  // must be untouched.
  EXPECT_EQ(SecureSettings::GetInt("CurrentLevel", 1), 1);
  EXPECT_EQ(lc().GetHighestUnlockedLevel(W::CHRISTMAS), 2);
  // Even a level lowered directly in memory must not reduce the stored one when it is written.
  lc().currentWorld().CurrentLevel = 1;
  lc().WriteData();
  EXPECT_EQ(SecureSettings::GetInt("CHRISTMAS_CurrentLevel"), 2);
}

TEST_F(LevelProgress, CreateLevelBuildsTheChosenLevelOfTheWorld) {
  BuildScene();
  Frames(1);
  lc().CreateLevel(2);
  EXPECT_EQ(lc().worldCurrentLevel, 2);
  EXPECT_EQ(lc().board.requireCounter, 2);
  // -1 stands for the level reached so far. Building level 2 did not raise that, so the board goes
  // back to level 1 with its single hole.
  lc().CreateLevel(-1);  // the reached level again
  EXPECT_EQ(lc().worldCurrentLevel, 1);
  EXPECT_EQ(lc().board.requireCounter, 1);
}

TEST_F(LevelProgress, CatalogueSortsNumbersByValue) {
  // Each folder's pictures, in the order the catalogue must play them.
  const std::vector<std::vector<std::string>> folders = {
      {"1", "2", "9", "10", "level3"},
      {"9", "10", "9999", "10000", "12345", "100000"},
      {"a9", "a0010", "a10000", "b2", "b00003"},
  };
  for (size_t f = 0; f < folders.size(); ++f) {
    const std::string folder = "SET" + std::to_string(f);
    std::vector<std::string> expected;
    std::filesystem::create_directories(assets.path() / "Resources" / folder);
    // The pictures are written in reverse, so the order in which the files were created cannot
    // produce the expected list by chance.
    for (auto it = folders[f].rbegin(); it != folders[f].rend(); ++it) Picture(folder, *it, {"R"});
    for (const std::string& n : folders[f]) expected.push_back(folder + "/" + n);
    // A file that is not a picture must be left out of both the list and the totals.
    std::ofstream(assets.path() / "Resources" / folder / "notes.txt") << "not a picture";
    std::vector<Level_Creator::EXTRAWORLD> worlds(1);
    worlds[0].worldName = W::CHRISTMAS;
    worlds[0].folderName = folder;
    LevelCatalogue::ApplyWorldLevels(worlds, assets.str());
    EXPECT_EQ(worlds[0].finalWorldPathList, expected);
    EXPECT_EQ(worlds[0].totalFiles, static_cast<int32_t>(expected.size()));
    EXPECT_EQ(worlds[0].levelList.size(), expected.size());
    // levelList holds indices counted from zero: five pictures end with 4.
    EXPECT_EQ(worlds[0].levelList.back(), static_cast<int32_t>(expected.size()) - 1);
  }
  // The key pads a run of digits to four places and leaves longer runs as they are, so 7 becomes
  // 0007. As plain text 9999 would still come after 10000, so the ordering also has to cope with
  // runs of different lengths.
  EXPECT_EQ(LevelCatalogue::SortKey("a7b12345c"), "a0007b12345c");
}

TEST_F(LevelProgress, LockTableHasNinetyLevelsWithOnlyTheFirstOpen) {
  BuildScene();
  EXPECT_EQ(Stats::LEVELS_TOTAL, 90);
  ASSERT_EQ(Stats::LevelLockStatus->size(), 90u);
  EXPECT_EQ(Stats::LevelLockStatus[0], 1);
  EXPECT_EQ(std::count(Stats::LevelLockStatus->begin(), Stats::LevelLockStatus->end(), 1), 1);
  EXPECT_EQ(Stats::LastUnlockedLevel, 0);
  EXPECT_TRUE(Log::Contains("Total Levels 90"));
  EXPECT_EQ(Stats::LevelSetColors->size(), 6u);
  EXPECT_EQ(Stats::LockedColor, Color::FromBytes(0xD0, 0xD0, 0xD0, 0xFF));

  Stats::ForceUnlock();
  // Lets the unlocks reach the database before the restart, which reads them back from there.
  Frames(1);
  Restart();
  EXPECT_EQ(std::count(Stats::LevelLockStatus->begin(), Stats::LevelLockStatus->end(), 1), 90);
  EXPECT_EQ(Stats::LastUnlockedLevel, 90);
  Stats::Forcelock();
  // The default of -1 tells a stored zero from a missing key. Forcelock closes the first level
  // too, although a new install starts with it open.
  EXPECT_EQ(SecureSettings::GetInt("LevelLockStatus0", -1), 0);
  EXPECT_EQ(SecureSettings::GetInt("LastUnlockedLevel", -1), 0);
}

TEST_F(LevelProgress, StoreKeysComeFromTheBuildConfiguration) {
  BuildScene();
  EXPECT_TRUE(SecureSettings::HasKeys());
}
}  // namespace

namespace {
TEST_F(LevelProgress, ClassWideSlotsDoNotOutliveTheirEngine) {
  BuildScene();
  EXPECT_NE(Stats::instance, nullptr);
  // Stops the engine inside the test, so that both static instances can be seen to be null; a
  // pointer left behind would dangle into whatever runs next.
  StopEngine();
  EXPECT_EQ(Level_Creator::instance, nullptr);
  EXPECT_EQ(Stats::instance, nullptr);
}
}  // namespace
