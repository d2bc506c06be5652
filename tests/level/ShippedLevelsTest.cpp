/*
 * Builds the game scene over the shipped assets and creates each level of the normal and Christmas
 * worlds in turn, comparing the board with its picture. The picture's path is read back from the
 * creator's own lists, so board and expectation come from the same entry.
 */
#include <gtest/gtest.h>

#include "level/Cell.h"
#include "level/Level_Creator.h"
#include "platform/core/Paths.h"
#include "platform/render/ImageFile.h"
#include "scene/GameScene.h"
#include "support/HeadlessFixture.h"

namespace {
using ShippedLevels = HeadlessFixture;

// Every shipped level builds one hole per opaque pixel of its picture, and leaves the
// loose-cube pile's ground (around x = 0, z = -9) free of holes.
TEST_F(ShippedLevels, EveryPictureBuildsOneHolePerOpaquePixel) {
  Paths::SetAssetsPath(std::string(BRIMFOLD_SOURCE_DIR) + "/assets");
  GameScene::Build(scene());
  Frames(1);
  Level_Creator& lc = *Level_Creator::instance;
  for (Level_Creator::_WORLDTYPE world : {Level_Creator::_WORLDTYPE::NORMAL, Level_Creator::_WORLDTYPE::CHRISTMAS}) {
    lc.worldtype = world;
    lc.GetWorldData(world);
    const size_t count = lc.worldlevelList().size();
    EXPECT_GE(count, world == Level_Creator::_WORLDTYPE::NORMAL ? 40u : 12u);
    for (size_t level = 1; level <= count; ++level) {
      lc.CreateLevel(static_cast<int>(level));
      // Levels count from 1 but the lists from 0, and the level list holds indices into the path
      // list: level 1 takes worldlevelList()[0], and that number picks the path.
      const std::string file = Paths::assetsPath() + "/Resources/" +
                               lc.worldFinalList()[static_cast<size_t>(lc.worldlevelList()[level - 1])] + ".png";
      const auto image = ImageFile::Load(file);
      ASSERT_TRUE(image) << file;
      int opaque = 0;
      for (const Color32& c : image->GetPixels32()) opaque += c.a != 0;
      EXPECT_EQ(lc.board.requireCounter, opaque) << file;
      EXPECT_GT(opaque, 30) << file;
      const float halfDepth = lc.board.levelHeight * 0.5f * lc.board.cubeScale;
      const float halfWidth = lc.board.levelWidth * 0.5f * lc.board.cubeScale;
      EXPECT_GE(halfDepth, 12.5f) << file;
      EXPECT_GE(halfWidth, 9.0f) << file;
      // startPos is unscaled, so it is multiplied by cubeScale before it is compared with the edge
      // of the pile's ground.
      for (const Cell* hole : lc.board.emptyCubeList) EXPECT_GT(hole->startPos.z * lc.board.cubeScale, -6.0f) << file;
      Frames(1);
    }
  }
}
}  // namespace
