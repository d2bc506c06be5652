/*
 * Asks the level loader for pictures it must refuse, for their size or because the path holds no
 * regular file, and checks that level 1 is built instead. Pictures are written before the scene is
 * built; each CreateLevel call is then judged by the log and the board. Level 1 is two cells wide,
 * so a width of 2 marks the fallback.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "BoardFixture.h"
#include "platform/core/Log.h"
#include "platform/render/ImageFile.h"

namespace {
using PictureSize = BoardFixture;
}  // namespace

TEST_F(PictureSize, PicturesLargerThanTheLimitBuildTheFirstLevelInstead) {
  Picture("NORMAL", "1", {"RR", ".."});
  // Levels 2 to 4 are too wide, too tall and both, so each side is tested against the limit by
  // itself.
  Picture("NORMAL", "2", {std::string(ImageFile::kMaxSide + 1, 'R')});
  Picture("NORMAL", "3", std::vector<std::string>(ImageFile::kMaxSide + 1, "R"));
  Picture("NORMAL", "4", std::vector<std::string>(600, std::string(600, 'R')));
  Picture("NORMAL", "5", {std::string(ImageFile::kMaxSide, 'R')});
  BuildScene();
  Frames(1);
  for (int level : {2, 3, 4}) {
    SCOPED_TRACE(level);
    Log::Clear();
    lc().CreateLevel(level);
    EXPECT_TRUE(
        Log::Contains("Resources/NORMAL/" + std::to_string(level) + ".png could not be loaded: the picture is"));
    EXPECT_TRUE(Log::Contains("larger than 128x128"));
    EXPECT_EQ(lc().board.levelWidth, 2);
    EXPECT_EQ(lc().board.requireCounter, 2);
  }
  lc().CreateLevel(5);  // the limit itself is allowed
  EXPECT_EQ(lc().board.levelWidth, ImageFile::kMaxSide);
  EXPECT_EQ(lc().board.requireCounter, ImageFile::kMaxSide);
}

// A pipe named as a picture would block the read for as long as no one writes to it.
TEST_F(PictureSize, APictureThatIsNoRegularFileBuildsTheFirstLevelInstead) {
  Picture("NORMAL", "1", {"RR", ".."});
  Picture("NORMAL", "2", {"R"});
  Picture("NORMAL", "3", {"R"});
  BuildScene();
  Frames(1);
  const auto folder = assets.path() / "Resources" / "NORMAL";
  std::filesystem::remove(folder / "2.png");
  // mkfifo fails on a path that exists, hence the removal just before.
  ASSERT_EQ(mkfifo((folder / "2.png").c_str(), 0600), 0);
  std::filesystem::remove(folder / "3.png");
  std::filesystem::create_directory(folder / "3.png");
  // Should the read block after all, a writer opens and closes the pipe to end it.
  std::atomic<bool> done{false};
  std::thread watchdog([&] {
    for (int i = 0; i < 500 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (done) return;
    // With no reader waiting, O_NONBLOCK makes this open fail at once, so the watchdog cannot hang
    // on the pipe itself.
    const int fd = open((folder / "2.png").c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) close(fd);
  });
  for (int level : {2, 3}) {
    SCOPED_TRACE(level);
    Log::Clear();
    lc().CreateLevel(level);
    // EXPECT, not ASSERT: an early return would destroy a thread that is still joinable, which
    // terminates the program.
    EXPECT_TRUE(
        Log::Contains("Resources/NORMAL/" + std::to_string(level) + ".png could not be loaded: not a regular file"));
    EXPECT_EQ(lc().board.levelWidth, 2);
  }
  // Set before the join, which would otherwise wait out the watchdog's 500 × 10 ms.
  done = true;
  watchdog.join();
}
