#include <gtest/gtest.h>

#include "capture/RecordingBuild.h"
#include "config/Test_Manager.h"
#include "control/WiperController.h"
#include "level/Level_Creator.h"
#include "level/ShapeBuilder.h"
#include "platform/core/BuildConfig.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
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
};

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
  rec.GenerateTowers();
  Advance(10.05);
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
