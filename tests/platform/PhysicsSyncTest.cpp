#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "platform/core/Scene.h"

TEST(PhysicsSync, ScaledParentScalesItsCollidersAndBodies) {
  PhysicsScene s;
  s.Floor();
  // A board parent scaled ×2 holding a unit static block: the block is 2 wide and 2 high.
  GameObject& board = s.scene().CreateObject("board");
  board.transform().SetLocalScale({2, 2, 2});
  s.Static("block", {0, 0.5f, 0}, {1, 1, 1}, &board.transform());
  GameObject& onBlock = s.Cube("onBlock", {0.8f, 4, 0});  // outside the unscaled block
  // A pile parent scaled ×0.5: a unit cube under it is half a unit.
  GameObject& pile = s.scene().CreateObject("pile");
  pile.transform().SetLocalScale({0.5f, 0.5f, 0.5f});
  pile.transform().SetLocalPosition({6, 0, 0});
  GameObject& small = s.Cube("small", {0, 6, 0}, 1, &pile.transform());

  s.Seconds(2);
  EXPECT_NEAR(onBlock.transform().position().y, 2.5f, 0.05f);
  EXPECT_NEAR(small.transform().position().y, 0.25f, 0.03f);
  EXPECT_NEAR(small.transform().localPosition().y, 0.5f, 0.06f);
  EXPECT_NEAR(small.transform().position().x, 6, 0.01f);

  // Scaling the board at run time shrinks the block under the resting cube.
  board.transform().SetLocalScale({1, 1, 1});
  PhysicsScene::Body(onBlock).WakeUp();
  s.Seconds(2);
  EXPECT_NEAR(onBlock.transform().position().y, 0.5f, 0.05f);
}

TEST(PhysicsSync, MovingParentCarriesStaticCollidersAndTeleportsBodies) {
  PhysicsScene s;
  s.Floor();
  GameObject& rig = s.scene().CreateObject("rig");
  s.Static("shelf", {0, 3, 0}, {2, 0.2f, 2}, &rig.transform());
  GameObject& child = s.Cube("child", {0, 8, 10}, 1, &rig.transform());
  PhysicsScene::Body(child).SetUseGravity(false);
  s.Steps(2);

  rig.transform().SetPosition({20, 0, 0});
  s.Steps(1);
  ExpectNear(child.transform().position(), {20, 8, 10}, 1e-4f);
  GameObject& dropped = s.Cube("dropped", {20, 6, 0});
  s.Seconds(2);
  EXPECT_NEAR(dropped.transform().position().y, 3.6f, 0.05f);  // caught by the moved shelf
}

TEST(PhysicsSync, PoseWritesTeleportAndAreSeenAtOnce) {
  PhysicsScene s;
  s.Floor();
  GameObject& cube = s.Cube("cube", {0, 0.5f, 0});
  Rigidbody& rb = PhysicsScene::Body(cube);
  s.Steps(10);
  rb.Sleep();

  // A transform write is what the body reports before any step, and wakes it.
  cube.transform().SetPosition({3, 4, 0});
  ExpectNear(rb.position(), {3, 4, 0}, 1e-5f);
  s.Steps(1);
  EXPECT_FALSE(rb.IsSleeping());
  EXPECT_NEAR(cube.transform().position().x, 3, 1e-4f);

  // A body write is on the transform at once.
  rb.SetVelocity({});
  rb.SetPosition({-2, 2, 1});
  rb.SetRotation(Quaternion::Euler(0, 45, 0));
  ExpectNear(cube.transform().position(), {-2, 2, 1}, 1e-5f);
  EXPECT_LT(Quaternion::Angle(cube.transform().rotation(), Quaternion::Euler(0, 45, 0)), 0.01f);
  s.Seconds(1.5f);
  EXPECT_NEAR(cube.transform().position().y, 0.5f, 0.05f);
  EXPECT_NEAR(cube.transform().position().x, -2, 0.05f);
}

TEST(PhysicsSync, OffsetCentreFollowsTheObject) {
  PhysicsScene s;
  s.Floor();
  GameObject& cube = s.Cube("cube", {0, 5, 0});
  cube.GetComponent<BoxCollider>()->SetCenter({0, 1, 0});
  s.Seconds(2);
  // The box sits one unit above the object's origin, so the origin ends half a unit down.
  EXPECT_NEAR(cube.transform().position().y, -0.5f, 0.05f);
}

TEST(PhysicsSync, SeveralBoxesOnOneObjectFormOneBody) {
  PhysicsScene s;
  s.Floor();
  s.Static("left", {-2, 0.5f, 0}, {1, 1, 1});
  s.Static("right", {2, 0.5f, 0}, {1, 1, 1});
  // A bar made of two end boxes bridges the gap that neither box alone could.
  GameObject& bar = s.scene().CreateObject("bar");
  bar.transform().SetPosition({0, 3, 0});
  bar.AddComponent<Rigidbody>();
  for (float x : {-2.0f, 2.0f}) {
    auto& end = bar.AddComponent<BoxCollider>();
    end.SetCenter({x, 0, 0});
    end.SetSize({1.2f, 0.4f, 1});
  }
  s.Seconds(2);
  EXPECT_NEAR(bar.transform().position().y, 1.2f, 0.05f);
  EXPECT_NEAR(bar.transform().position().x, 0, 0.05f);
}

TEST(PhysicsSync, TemplatesDestroyAndDisabledCollidersTrackTheScene) {
  PhysicsScene s;
  GameObject& floor = s.Floor();
  GameObject& templ = s.Cube("template", {0, 0, 0});
  templ.SetActive(false);
  EXPECT_EQ(s.world().objectCount(), 1u);

  GameObject& a = s.scene().Instantiate(templ);
  a.transform().SetPosition({0, 2, 0});
  a.SetActive(true);
  GameObject& b = s.scene().Instantiate(templ);
  b.transform().SetPosition({3, 2, 0});
  b.SetActive(true);
  EXPECT_EQ(s.world().objectCount(), 3u);
  s.Seconds(1);
  EXPECT_NEAR(a.transform().position().y, 0.5f, 0.05f);

  s.scene().Destroy(b);
  s.Steps(1);
  EXPECT_EQ(s.world().objectCount(), 2u);

  // A disabled floor stops nothing from the next step on.
  floor.GetComponent<BoxCollider>()->SetEnabled(false);
  PhysicsScene::Body(a).WakeUp();
  s.Seconds(1);
  EXPECT_LT(a.transform().position().y, -2);
}

namespace {
// A small scene: a stack of three cubes, and a cube sliding into it over a rough floor.
std::vector<Vector3> RunStackScene(float step) {
  PhysicsScene s(step);
  s.Floor();
  std::vector<GameObject*> cubes;
  for (int i = 0; i < 3; ++i) cubes.push_back(&s.Cube(std::to_string(i), {0, 0.5f + i * 1.0f, 0}));
  GameObject& slider = s.Cube("slider", {-6, 0.5f, 0.2f}, 2);
  PhysicsScene::Body(slider).SetDrag(0.2f);
  PhysicsScene::Body(slider).SetVelocity({9, 0, 0});
  cubes.push_back(&slider);
  s.Seconds(3.06f);
  std::vector<Vector3> out;
  for (GameObject* c : cubes) out.push_back(c->transform().position());
  return out;
}
}  // namespace

TEST(PhysicsSync, HalfTheStepLengthEndsInSimilarPlaces) {
  const auto coarse = RunStackScene(0.017f);
  const auto fine = RunStackScene(0.0085f);
  ASSERT_EQ(coarse.size(), fine.size());
  EXPECT_GT(coarse.back().x, -5);  // the slider did travel
  for (size_t i = 0; i < coarse.size(); ++i) {
    SCOPED_TRACE(i);
    ExpectNear(coarse[i], fine[i], 0.25f);
  }
}

TEST(PhysicsSync, EachEngineStartsWithAnEmptyWorld) {
  {
    PhysicsScene first;
    first.Cube("c", {0, 0, 0});
    EXPECT_EQ(first.world().objectCount(), 1u);
    first.world().SetGravity({0, -200, 0});
  }
  EXPECT_EQ(PhysicsWorld::Current(), nullptr);
  PhysicsScene second;
  EXPECT_EQ(PhysicsWorld::Current(), &second.world());
  EXPECT_EQ(second.world().objectCount(), 0u);
  EXPECT_FLOAT_EQ(second.world().gravity().y, -9.81f);
}
