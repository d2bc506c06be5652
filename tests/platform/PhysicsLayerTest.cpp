#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "platform/physics/Physics.h"

namespace {
constexpr int kWallLayer = 8;
constexpr int kCubeLayer = 9;

// The layer rules are process-wide: every test starts and ends with all layers meeting.
struct PhysicsLayers : ::testing::Test {
  void SetUp() override { Physics::ResetLayerCollisions(); }
  void TearDown() override { Physics::ResetLayerCollisions(); }
};

GameObject& OnLayer(GameObject& o, int layer) {
  o.layer = layer;
  return o;
}
}  // namespace

TEST_F(PhysicsLayers, IgnoredLayersPassThroughEachOtherAndOthersStillMeet) {
  Physics::IgnoreLayerCollision(kWallLayer, kCubeLayer);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kCubeLayer, kWallLayer));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(kCubeLayer, kCubeLayer));
  PhysicsScene s;
  s.Floor();
  // A wall across the path: the loose cube slides through it, the pusher-layer cube stops.
  OnLayer(s.Static("wall", {0, 1, 3}, {10, 2, 1}), kWallLayer);
  GameObject& loose = OnLayer(s.Cube("loose", {-2, 0.5f, 0}), kCubeLayer);
  GameObject& other = s.Cube("other", {2, 0.5f, 0});
  for (GameObject* c : {&loose, &other}) PhysicsScene::Body(*c).SetVelocity({0, 0, 6});
  s.Seconds(1.5f);
  EXPECT_GT(loose.transform().position().z, 3.5f);
  EXPECT_LT(other.transform().position().z, 2.6f);
  // Two cubes on the same ignoring layer still stack.
  GameObject& top = OnLayer(s.Cube("top", {-2, 2, loose.transform().position().z}), kCubeLayer);
  PhysicsScene::Body(loose).SetVelocity({});
  s.Seconds(1);
  EXPECT_GT(top.transform().position().y, 1.3f);
}

TEST_F(PhysicsLayers, AChangeTakesEffectOnPairsAlreadyTouching) {
  PhysicsScene s;
  OnLayer(s.Floor(), kWallLayer);
  GameObject& cube = OnLayer(s.Cube("cube", {0, 0.5f, 0}), kCubeLayer);
  s.Seconds(1);
  ASSERT_GT(cube.transform().position().y, 0.4f);
  // Ignored and met again before the next step: the pair forms again and holds it up.
  Physics::IgnoreLayerCollision(kWallLayer, kCubeLayer);
  Physics::IgnoreLayerCollision(kWallLayer, kCubeLayer, false);
  s.Seconds(1);
  EXPECT_GT(cube.transform().position().y, 0.4f);
  // Resting (asleep by now) on the floor, it drops through once the layers ignore.
  Physics::IgnoreLayerCollision(kWallLayer, kCubeLayer);
  s.Seconds(0.6f);
  EXPECT_LT(cube.transform().position().y, 0);
}

TEST_F(PhysicsLayers, TriggersFollowTheLayerRules) {
  Physics::IgnoreLayerCollision(kWallLayer, kCubeLayer);
  PhysicsScene s;
  s.Floor();
  GameObject& ignored = OnLayer(s.Trigger("ignored", {-2, 0.5f, 0}, {1, 1, 1}, false), kWallLayer);
  GameObject& seen = s.Trigger("seen", {2, 0.5f, 0}, {1, 1, 1}, false);
  OnLayer(s.Cube("a", {-2, 2, 0}), kCubeLayer);
  OnLayer(s.Cube("b", {2, 2, 0}), kCubeLayer);
  s.Seconds(1);
  EXPECT_TRUE(PhysicsScene::Log(ignored).others.empty());
  EXPECT_EQ(PhysicsScene::Log(seen).others.size(), 1u);
}
