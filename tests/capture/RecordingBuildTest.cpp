#include <gtest/gtest.h>

#include "capture/RecordingBuild.h"
#include "config/Test_Manager.h"
#include "control/WiperController.h"
#include "level/Level_Creator.h"
#include "level/PictureMap.h"
#include "level/ShapeBuilder.h"
#include "monetisation/Custom_Ad_AB_Test.h"
#include "platform/core/BuildConfig.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "scene/GameScene.h"
#include "scene/RecordingObjects.h"
#include "support/HeadlessFixture.h"

namespace {
class RecordingBuildTest : public HeadlessFixture {
 protected:
  void Build(const std::string& mode) {
    BuildConfig::Override(RecordingObjects::kModeField, mode);
    GameScene::Build(scene());
    Frames(1);
  }
  // The hole map of a level picture, as the board reads it.
  static std::vector<std::vector<char>> MapOf(const std::string& picture) {
    int32_t w = 0, h = 0;
    std::vector<std::vector<char>> map;
    std::vector<std::vector<Color>> colors;
    EXPECT_TRUE(PictureMap::Read(BoardBuilder::PicturePath(picture), "Level picture", false, true, w, h, map, colors));
    return map;
  }
};

// Every kind of video builds the first picture of its own list, not the world's first level.
TEST_F(RecordingBuildTest, EveryKindFilmsTheFirstPictureOfItsList) {
  const auto filmed = MapOf("NORMAL/3");
  ASSERT_NE(filmed, MapOf("NORMAL/1"));
  for (const std::string& kind : RecordingBuild::VideoTypeNames()) {
    StartEngine();
    Log::Clear();
    Build(kind);
    EXPECT_EQ(RecordingBuild::instance->RecordPicture(), "NORMAL/3") << kind;
    Advance(2.1);
    EXPECT_EQ(Level_Creator::instance->board.currentLevelMap, filmed) << kind;
    EXPECT_FALSE(Log::Contains("could not be loaded")) << kind;
  }
}

// An entry that names no level picture is emptied with a line naming it; its level then films
// the level's own picture.
TEST_F(RecordingBuildTest, PictureListEntriesThatNameNoPictureAreRefused) {
  Log::Clear();
  const std::vector<std::string> checked =
      RecordingObjects::CheckedPictures({"NORMAL/7", "Resources/NORMAL/3.png", "", "NORMAL/9999", "CHRISTMAS/2"});
  EXPECT_EQ(checked, (std::vector<std::string>{"NORMAL/7", "", "", "", "CHRISTMAS/2"}));
  EXPECT_TRUE(Log::Contains("picture 2 of the list, \"Resources/NORMAL/3.png\", is no level picture"));
  EXPECT_TRUE(Log::Contains("picture 4 of the list, \"NORMAL/9999\", is no level picture"));
  EXPECT_EQ(Log::Count("is no level picture"), 3u);
}

// The scene binds the pour and the pillars to CUBE_POUR; the filming step survives the quality
// profile that the ad network's variables apply again.
TEST_F(RecordingBuildTest, CubePourPoursRingsBesideTwoPillarsOnTheFilmingStep) {
  Build("CUBE_POUR");
  Advance(1.9);
  const Transform& pile = Level_Creator::instance->board.GeneratedCubeParent->transform();
  EXPECT_EQ(RecordingBuild::instance->towerCount, 0);
  Advance(1.5);
  EXPECT_GE(RecordingBuild::instance->towerCount, 1);
  EXPECT_GE(pile.childCount(), 2 * RecordingBuild::kPillarCubes);
  // Filmed by the rig's own camera, drawn last, with the filming near plane.
  const Camera* film = Camera::allCameras().back();
  EXPECT_EQ(film->gameObject().Path(), "VideoRecordLight/Staging/FilmCamera");
  EXPECT_FLOAT_EQ(film->nearClipPlane, 5);
  ASSERT_NE(Custom_Ad_AB_Test::instance, nullptr);
  Custom_Ad_AB_Test::instance->ApplyData();
  Advance(2.5);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime, 0.01f);

  // Other kinds pour nothing.
  StartEngine();
  Build("GIANTSCOOP");
  Advance(3.5);
  EXPECT_EQ(RecordingBuild::instance->towerCount, 0);
}

TEST_F(RecordingBuildTest, ScreenshotKeepsPhysicsAndShapesButStagesLightsAndLevel) {
  Build("SCREENSHOT");
  EXPECT_EQ(Test_Manager::instance->_BUILD_TYPE, Test_Manager::BUILDTYPE::VIDEO_BUILD);
  EXPECT_FALSE(scene().Find("Directional Light")->activeSelf());
  EXPECT_TRUE(scene().Find("VideoRecordLight")->activeSelf());
  EXPECT_NE(Time::fixedDeltaTime, 0.01f);  // the quality profile's step stays
  EXPECT_EQ(ShapeBuilder::instance->CIRCLE_MAX_FLOOR, 18);
  Advance(2.1);
  EXPECT_EQ(Level_Creator::instance->worldCurrentLevel, 1);
  EXPECT_FALSE(WiperController::isNormalSensitivity);
}

TEST_F(RecordingBuildTest, CubePourRestylesPhysicsAndFilmsSlowly) {
  Build("CUBE_POUR");
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime, 0.01f);
  EXPECT_FLOAT_EQ(PhysicsWorld::Current()->gravity().y, -200);
  EXPECT_EQ(ShapeBuilder::shapetype, ShapeBuilder::_SHAPETYPE::NONE);
  EXPECT_EQ(ShapeBuilder::instance->CIRCLE_CUBES_PER_FLOOR, 8);
  Advance(2.1);
  const MOVEMENTSET& low = WiperController::instance->lowSet;
  EXPECT_FLOAT_EQ(low.moveSensitivity, 0.05f);
  EXPECT_FLOAT_EQ(low.force, 55);
  EXPECT_EQ(WiperController::instance->currentSet, &WiperController::instance->lowSet);
}

// Odd rings are turned by half a cube step; each cube goes destructTime + k × 0.2 s after it
// was poured.
TEST_F(RecordingBuildTest, RingsAlternateTheirTurnAndDisappearOneAfterAnother) {
  float a0 = -1, a1 = -1;
  RecordingBuild::RingPosition(0, 0, 8, 0.8f, &a0);
  RecordingBuild::RingPosition(1, 0, 8, 0.8f, &a1);
  EXPECT_FLOAT_EQ(a0, 0);
  EXPECT_FLOAT_EQ(a1, 22.5f);
  const Vector3 p = RecordingBuild::RingPosition(0, 2, 8, 0.8f, nullptr);
  EXPECT_NEAR(p.x, 0.8f, 1e-5);
  EXPECT_NEAR(p.y, 20, 1e-5);
  EXPECT_NEAR(p.z, -7, 1e-5);

  Build("CUBE_POUR");
  RecordingBuild& rec = *RecordingBuild::instance;
  rec.destructTime = 1;
  rec.cubePourtime = 10;  // one ring in the window looked at
  Advance(12.15);  // the scene starts the pour 2.1 s in; its first ring comes 10 s later
  EXPECT_EQ(rec.towerCount, 1);
  const std::string parent = Level_Creator::instance->board.GeneratedCubeParent->Path();
  auto poured = [&](int k) { return scene().Find(parent + "/0_" + std::to_string(k)) != nullptr; };
  EXPECT_TRUE(poured(0) && poured(7));
  Advance(1.1);  // 1.05 s after the pour: the first is gone, the second not yet
  EXPECT_FALSE(poured(0));
  EXPECT_TRUE(poured(1));
  Advance(1.5);
  EXPECT_FALSE(poured(7));
}
}  // namespace

namespace {
TEST_F(RecordingBuildTest, PillarsStandAsSleepingKinematicCubes) {
  Build("NORMAL_VIDEO");
  Advance(2.1);  // the filmed level is built
  const Transform& parent = Level_Creator::instance->board.GeneratedCubeParent->transform();
  const int before = parent.childCount();
  RecordingBuild::instance->SpwanMovingCubes_VideoRecord();
  Advance(0.5);
  EXPECT_EQ(parent.childCount() - before, 2 * RecordingBuild::kPillarCubes);
  const GameObject* last = &parent.GetChild(parent.childCount() - 1).gameObject();
  EXPECT_EQ(last->name, std::to_string(RecordingBuild::kPillarCubes - 1));
  EXPECT_TRUE(last->GetComponent<Rigidbody>()->isKinematic());
}
}  // namespace
