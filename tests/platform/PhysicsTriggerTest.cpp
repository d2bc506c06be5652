#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsTestScene.h"

TEST(PhysicsTrigger, FallingCubeEntersOnceAndBothSidesHearIt) {
  PhysicsScene s;
  s.Floor();
  GameObject& trigger = s.Trigger("baseTrigger", {0, 3, 0}, {4, 1, 4}, false);
  GameObject& cube = s.Cube("Collector", {0, 6, 0});
  cube.tag = "Player";
  cube.AddComponent<TriggerLog>();

  s.Seconds(3);

  // It fell through the trigger (which pushes nothing) and came to rest on the floor.
  EXPECT_NEAR(cube.transform().position().y, 0.5f, 0.05f);
  EXPECT_EQ(PhysicsScene::Log(cube).others, std::vector<std::string>{"baseTrigger"});
  EXPECT_EQ(PhysicsScene::Log(trigger).others, std::vector<std::string>{"Collector"});
  EXPECT_EQ(PhysicsScene::Log(trigger).tags, std::vector<std::string>{"Player"});
}

TEST(PhysicsTrigger, SwitchingTheTriggerOffInTheCallbackStopsAllFurtherReports) {
  PhysicsScene s;
  s.Floor();
  GameObject& hole = s.Trigger("hole", {0, 0.5f, 0}, {6, 1, 6}, true);
  hole.tag = "EmptyCube";
  PhysicsScene::Log(hole).reaction = [&](GameObject&) { hole.GetComponent<BoxCollider>()->SetEnabled(false); };
  // Two cubes reach the hole in the same step, a third one later.
  GameObject& a = s.Cube("a", {-1.5f, 3, 0});
  GameObject& b = s.Cube("b", {1.5f, 3, 0});
  for (GameObject* o : {&a, &b}) o->AddComponent<TriggerLog>();
  s.Seconds(1);
  GameObject& c = s.Cube("c", {0, 3, 0});
  c.AddComponent<TriggerLog>();
  s.Seconds(1);

  EXPECT_EQ(PhysicsScene::Log(hole).others.size(), 1u);
  EXPECT_EQ(PhysicsScene::Log(a).others.size() + PhysicsScene::Log(b).others.size(), 1u);
  EXPECT_TRUE(PhysicsScene::Log(c).others.empty());
  for (GameObject* o : {&a, &b}) {
    for (const std::string& tag : PhysicsScene::Log(*o).tags) EXPECT_EQ(tag, "EmptyCube");
  }
}

TEST(PhysicsTrigger, ReenabledTriggerReportsAgain) {
  PhysicsScene s;
  s.Floor();
  GameObject& zone = s.Trigger("zone", {0, 0.5f, 0}, {4, 1, 4}, false);
  GameObject& cube = s.Cube("cube", {0, 0.5f, 0});
  s.Steps(2);
  ASSERT_EQ(PhysicsScene::Log(zone).others.size(), 1u);
  s.Steps(30);  // still inside: no repeat
  EXPECT_EQ(PhysicsScene::Log(zone).others.size(), 1u);
  auto* collider = zone.GetComponent<BoxCollider>();
  collider->SetEnabled(false);
  s.Steps(2);
  collider->SetEnabled(true);
  cube.GetComponent<Rigidbody>()->WakeUp();
  s.Steps(2);
  EXPECT_EQ(PhysicsScene::Log(zone).others.size(), 2u);
}

// Which meetings are reported: a trigger reports anything it touches as long as one side
// has a body; two objects without a body never meet.
TEST(PhysicsTrigger, ReportsNeedABodyOnOneSide) {
  struct Case {
    const char* name;
    bool triggerHasKinematicBody;
    bool otherIsDynamic;  // else a static box overlapping the trigger from the start
    bool reported;
  };
  const Case cases[] = {
      {"static trigger, falling body", false, true, true},
      {"kinematic trigger, falling body", true, true, true},
      {"kinematic trigger, static box", true, false, true},
      {"static trigger, static box", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsScene s;
    s.Floor();
    GameObject& trigger = s.Trigger("trigger", {0, 1, 0}, {2, 2, 2}, c.triggerHasKinematicBody);
    if (c.otherIsDynamic) {
      s.Cube("other", {0, 4, 0});
    } else {
      s.Static("other", {0.5f, 1, 0}, {1, 1, 1});
    }
    s.Seconds(1.5f);
    EXPECT_EQ(PhysicsScene::Log(trigger).others.size(), c.reported ? 1u : 0u);
  }
}

TEST(PhysicsTrigger, ObjectsDestroyedInTheCallbackLeaveTheWorld) {
  PhysicsScene s;
  s.Floor();
  GameObject& zone = s.Trigger("zone", {0, 1, 0}, {6, 2, 6}, false);
  PhysicsScene::Log(zone).reaction = [&](GameObject& other) { s.scene().Destroy(other); };
  for (int i = 0; i < 4; ++i) s.Cube(std::to_string(i), {static_cast<float>(i) - 1.5f, 1, 0});
  s.Steps(3);
  EXPECT_EQ(PhysicsScene::Log(zone).others.size(), 4u);
  EXPECT_EQ(s.world().objectCount(), 2u);  // floor and zone
}

TEST(PhysicsTrigger, ColliderOnAChildOfABodyRidesAlongAndReports) {
  PhysicsScene s;
  s.Floor();
  GameObject& scooper = s.Cube("scooper", {-5, 0.5f, 0}, 3);
  GameObject& collector = s.scene().CreateObject("blade", &scooper.transform());
  collector.tag = "Collector";
  collector.transform().SetLocalPosition({0.5f, 0, 0});  // overlaps the body's own box
  auto& blade = collector.AddComponent<BoxCollider>();
  blade.SetSize({0.5f, 0.5f, 2});
  blade.SetIsTrigger(true);
  // A coin on the board has no body; it still hears the rider.
  GameObject& coin = s.Trigger("coin", {-3, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, false);

  Rigidbody& rb = PhysicsScene::Body(scooper);
  rb.SetConstraints(RigidbodyConstraints::FreezeRotation);
  rb.SetVelocity({4, 0, 0});
  s.Seconds(0.6f);
  EXPECT_GT(scooper.transform().position().x, -3.6f);  // its own rider did not hold it back
  // The blade, sticking out in front, reaches the coin first; the body's own box later.
  const std::vector<std::string> expected{"Collector", "Untagged"};
  EXPECT_EQ(PhysicsScene::Log(coin).tags, expected);
  ExpectNear(collector.transform().position(), scooper.transform().position() + Vector3{0.5f, 0, 0}, 1e-3f);
}

// A board row whose hole is a trigger flush with the cells around it: a cube pushed across
// reports the hole whether it dips into it or only slides over it; the cells beside the
// hole, which merely share faces with it, never do.
TEST(PhysicsTrigger, CubePushedOverAHoleFlushWithTheBoardIsReported) {
  for (float scale : {0.8f, 1.0f}) {
    SCOPED_TRACE(scale);
    PhysicsScene s;
    GameObject& hole = s.Trigger("hole", {0, 0.5f, 0}, {1, 1, 1}, true);
    hole.tag = "EmptyCube";
    for (int c = -5; c <= 5; ++c)
      if (c != 0) s.Static("cell", {static_cast<float>(c), 0.5f, 0}, {1, 1, 1});
    GameObject& cube = s.Cube("cube", {-3, 1 + scale * 0.5f, 0});
    cube.transform().SetLocalScale({scale, scale, scale});
    s.Seconds(0.5f);  // settle on the cells
    ASSERT_TRUE(PhysicsScene::Log(hole).others.empty());
    PhysicsScene::Body(cube).SetVelocity({9, 0, 0});
    s.Seconds(1.5f);
    EXPECT_GT(cube.transform().position().x, 0.5f);
    EXPECT_EQ(PhysicsScene::Log(hole).others, std::vector<std::string>{"cube"});
  }
}

TEST(PhysicsTrigger, TriggerBesideASolidColliderOnOneBodyStaysATrigger) {
  PhysicsScene s;
  s.Floor();
  s.Static("post", {1.2f, 0.5f, 0}, {0.4f, 1, 0.4f});
  GameObject& cube = s.Cube("cube", {0, 3, 0});
  auto& sense = cube.AddComponent<BoxCollider>();
  sense.SetSize({3, 3, 3});
  sense.SetIsTrigger(true);
  cube.AddComponent<TriggerLog>();
  s.Seconds(2);
  // The large trigger holds nothing up: the solid unit box rests on the floor.
  EXPECT_NEAR(cube.transform().position().y, 0.5f, 0.05f);
  EXPECT_NEAR(cube.transform().position().x, 0, 0.05f);
  auto seen = PhysicsScene::Log(cube).others;
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<std::string>{"Floor", "post"}));
}
