/*
 * Builds boards from generated pictures around the size limit: those too wide, too tall or both
 * are refused with a log line and give the board of picture 1, while a picture exactly at the
 * limit is built as drawn.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "platform/core/Log.h"
#include "platform/render/ImageFile.h"

namespace {
using PictureSize = BoardFixture;
}  // namespace

TEST_F(PictureSize, PicturesLargerThanTheLimitBuildTheFirstLevelInstead) {
  // Two opaque pixels in a picture two wide, so the fallback is recognised by levelWidth 2 and
  // requireCounter 2.
  Picture("NORMAL", "1", {"RR", ".."});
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
