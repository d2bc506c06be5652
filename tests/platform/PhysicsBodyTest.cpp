/*
 * Exercises Rigidbody behaviour end to end: forces, one-step moves, sleep, stacking, constraints,
 * gravity, drag and fast collisions. Each test builds its own PhysicsScene, sets up bodies through
 * Cube and Body, advances time with Steps or Seconds, then reads the pose or velocity back. State
 * set on a body before stepping is the input, and most expected values are plain arithmetic on
 * speed, time and mass. Tolerances leave room for solver error, so tightening one can fail a test
 * whose behaviour is right.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PhysicsTestScene.h"

// With mass 1 both modes must agree; with mass 10 the impulse gives only {0.3, 0, 0.4} while the
// velocity change still gives {3, 0, 4}. The bodies start 10 units apart and move in parallel, so
// they never touch.
TEST(PhysicsBody, VelocityChangeIgnoresMassWhereImpulseDoesNot) {
  for (float mass : {1.0f, 10.0f}) {
    SCOPED_TRACE(mass);
    PhysicsScene s;
    s.world().SetGravity({0, 0, 0});
    Rigidbody& a = PhysicsScene::Body(s.Cube("a", {0, 0, 0}, mass));
    Rigidbody& b = PhysicsScene::Body(s.Cube("b", {0, 10, 0}, mass));
    a.SetAngularDrag(0);
    a.AddForce({3, 0, 4}, ForceMode::VelocityChange);
    b.AddForce({3, 0, 4}, ForceMode::Impulse);
    ExpectNear(a.velocity(), {3, 0, 4}, 1e-5f);  // at once, before any step
    s.Steps(30);
    ExpectNear(a.velocity(), {3, 0, 4}, 1e-4f);
    ExpectNear(b.velocity(), Vector3{3, 0, 4} / mass, 1e-4f);
    // 30 steps of 1/60 s make half a second, so {3, 0, 4} carries the body to {1.5, 0, 2}.
    ExpectNear(a.transform().position(), {1.5f, 0, 2}, 1e-3f);
  }
}

// Runs all four pairings of dynamic or kinematic with turn or shift. A cube centred at 0.5 already
// rests on the floor, so gravity adds no fall to the distances measured.
TEST(PhysicsBody, MovesLandOnTheirTargetsInOneStep) {
  const Quaternion start = Quaternion::Euler(-90, 0, 0);
  const Quaternion turned = Quaternion::Euler(-90, 70, 0);
  const Vector3 from{0, 0.5f, 0}, to{0.4f, 0.5f, -0.3f};
  for (bool kinematic : {false, true}) {
    for (bool turn : {true, false}) {
      SCOPED_TRACE(std::string(kinematic ? "kinematic " : "dynamic ") + (turn ? "rotation" : "position"));
      PhysicsScene s;
      s.Floor();
      GameObject& o = s.Cube("scooper", from, 5);
      Rigidbody& rb = PhysicsScene::Body(o);
      rb.SetIsKinematic(kinematic);
      rb.SetConstraints(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
      rb.SetRotation(start);
      s.Steps(5);
      if (turn) {
        rb.MoveRotation(turned);
      } else {
        rb.MovePosition(to);
      }
      // Nothing happens before the step.
      EXPECT_LT(Quaternion::Angle(o.transform().rotation(), start), 1e-3f);
      ExpectNear(o.transform().position(), from, 0.01f);
      s.Steps(1);
      // The half of the pose that was not asked to move must stay as it was, so a turn that drags
      // the position along fails too.
      const Quaternion wantRot = turn ? turned : start;
      const Vector3 wantPos = turn ? from : to;
      EXPECT_LT(Quaternion::Angle(o.transform().rotation(), wantRot), 0.05f);
      EXPECT_LT(Quaternion::Angle(rb.rotation(), wantRot), 0.05f);
      ExpectNear(o.transform().position(), wantPos, 0.02f);
      if (!kinematic) {
        // The move leaves no motion of its own behind, only a trace of floor friction.
        EXPECT_LT(rb.angularVelocity().magnitude(), 0.1f);
        EXPECT_LT(Vector3(rb.velocity().x, 0, rb.velocity().z).magnitude(), 0.1f);
      }
    }
  }
}

// The paddle is 0.4 thick, so its face is at z 0.2 and the unit cube's near face at 0.3: they
// start apart, and any push comes from the turning.
TEST(PhysicsBody, TurningKinematicPaddlePushesWhatIsInItsWay) {
  PhysicsScene s;
  s.Floor();
  GameObject& paddle = s.scene().CreateObject("paddle");
  paddle.transform().SetPosition({0, 0.5f, 0});
  Rigidbody& rb = paddle.AddComponent<Rigidbody>();
  rb.SetIsKinematic(true);
  paddle.AddComponent<BoxCollider>().SetSize({8, 1, 0.4f});
  GameObject& cube = s.Cube("cube", {3, 0.5f, 0.8f});
  s.Steps(10);
  for (int i = 1; i <= 30; ++i) {
    // Targets are absolute angles, not increments: 3 degrees more per step, 90 in total, which
    // swings the +x end round towards +z, where the cube stands.
    rb.MoveRotation(Quaternion::Euler(0, -3.0f * i, 0));
    s.Steps(1);
  }
  // The paddle's far end swept through the cube's place; the cube was shoved, not
  // left inside the paddle.
  EXPECT_GT(cube.transform().position().z, 1.2f);
}

TEST(PhysicsBody, SleepingPileHoldsUntilABodyHitsIt) {
  PhysicsScene s;
  s.Floor();
  std::vector<GameObject*> pile;
  // 300 cubes with small gaps between layers: only sleep keeps them where they are.
  for (int layer = 0; layer < 3; ++layer)
    for (int x = 0; x < 10; ++x)
      for (int z = 0; z < 10; ++z) {
        // Layers are 1.05 apart and the lowest cube's underside is at 0.05, so every cube hangs
        // 0.05 above its support and would drop if awake.
        GameObject& c = s.Cube(std::to_string(pile.size()), {x * 1.01f, 0.55f + layer * 1.05f, z * 1.01f});
        PhysicsScene::Body(c).Sleep();
        pile.push_back(&c);
      }
  std::vector<Vector3> start;
  for (GameObject* c : pile) start.push_back(c->transform().position());

  s.Seconds(3);
  for (size_t i = 0; i < pile.size(); ++i) {
    // Exact equality is meant: a sleeping body must not be integrated at all, so even rounding
    // drift counts as a failure.
    ASSERT_EQ(pile[i]->transform().position(), start[i]) << i;
    ASSERT_TRUE(PhysicsScene::Body(*pile[i]).IsSleeping()) << i;
  }
  EXPECT_EQ(s.world().awakeBodyCount(), 0u);

  // At z 4.5 the ball overlaps the rows at 4.04 and 5.05. Its front face has 3 units to cover at
  // 15 units per second, so it hits after about 0.2 s of the second simulated.
  GameObject& ball = s.Cube("ball", {-4, 0.6f, 4.5f}, 20);
  PhysicsScene::Body(ball).SetVelocity({15, 0, 0});
  s.Seconds(1);
  size_t moved = 0;
  for (size_t i = 0; i < pile.size(); ++i)
    if (Vector3::Distance(pile[i]->transform().position(), start[i]) > 0.1f) ++moved;
  EXPECT_GT(moved, 5u);
}

TEST(PhysicsBody, AwakeStackOfThreeHundredCubesStands) {
  PhysicsScene s;
  s.Floor();
  std::vector<GameObject*> pile;
  for (int layer = 0; layer < 3; ++layer)
    for (int x = 0; x < 10; ++x)
      for (int z = 0; z < 10; ++z)
        pile.push_back(&s.Cube(std::to_string(pile.size()), {x * 1.0f, 0.5f + layer * 1.0f, z * 1.0f}));
  s.Seconds(4);
  float worst = 0;
  for (size_t i = 0; i < pile.size(); ++i) {
    // Undoes the creation order, z fastest and layer slowest: index 234 is layer 2, x 3, z 4,
    // spawned at {3, 2.5, 4}. Changing the loops above means changing this too.
    const int layer = static_cast<int>(i) / 100, x = (static_cast<int>(i) / 10) % 10, z = static_cast<int>(i) % 10;
    worst =
        std::max(worst, Vector3::Distance(pile[i]->transform().position(), {x * 1.0f, 0.5f + layer * 1.0f, z * 1.0f}));
  }
  EXPECT_LT(worst, 0.05f);
}

// The frozen y axis must swallow both gravity and the upward 7, while x runs free from 5 to 7 in
// one second at speed 2.
TEST(PhysicsBody, KinematicSwitchAndFrozenAxes) {
  PhysicsScene s;
  GameObject& held = s.Cube("held", {0, 5, 0});
  PhysicsScene::Body(held).SetIsKinematic(true);
  GameObject& railed = s.Cube("railed", {5, 5, 0});
  Rigidbody& rail = PhysicsScene::Body(railed);
  rail.SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
  rail.AddForce({2, 7, 0}, ForceMode::VelocityChange);
  rail.AddTorque({0, 9, 0}, ForceMode::VelocityChange);
  s.Seconds(1);
  EXPECT_FLOAT_EQ(held.transform().position().y, 5);
  EXPECT_EQ(PhysicsScene::Body(held).velocity(), Vector3{});
  EXPECT_NEAR(railed.transform().position().y, 5, 1e-4f);
  EXPECT_NEAR(railed.transform().position().x, 7, 0.02f);
  EXPECT_LT(Quaternion::Angle(railed.transform().rotation(), Quaternion::identity()), 0.01f);

  PhysicsScene::Body(held).SetIsKinematic(false);
  s.Seconds(0.5f);
  // Free fall for half a second at 9.81 drops about 1.2 units, from 5 to roughly 3.8.
  EXPECT_LT(held.transform().position().y, 4);
}

TEST(PhysicsBody, GravityChangeReachesSleepingBodies) {
  PhysicsScene s;
  Rigidbody& rb = PhysicsScene::Body(s.Cube("c", {0, 100, 0}));
  rb.Sleep();
  s.world().SetGravity({0, -200, 0});
  rb.WakeUp();
  s.Seconds(0.1f);
  // The gravity was set while the body slept; once woken it gains 200 * 0.1 = 20 downwards.
  EXPECT_NEAR(rb.velocity().y, -20, 0.5f);
  Rigidbody& floating = PhysicsScene::Body(s.Cube("f", {5, 100, 0}));
  floating.SetUseGravity(false);
  s.Seconds(0.5f);
  EXPECT_FLOAT_EQ(floating.transform().position().y, 100);
}

TEST(PhysicsBody, DragSlowsTheSameForAnyStepLength) {
  // Strong drags too: a body that is pushed every step and held back hard keeps a share of
  // its speed, it does not stop dead.
  for (const float drag : {1.5f, 64.0f}) {
    SCOPED_TRACE(drag);
    // Both durations are whole numbers of steps at either length: 1.02 s is 60 or 120, 0.051 s is
    // 3 or 6. The strong drag gets the short run so that some speed is left to measure.
    const float seconds = drag > 10 ? 0.051f : 1.02f;
    float speeds[2];
    const float steps[2] = {0.017f, 0.0085f};
    for (int i = 0; i < 2; ++i) {
      PhysicsScene s(steps[i]);
      s.world().SetGravity({0, 0, 0});
      Rigidbody& rb = PhysicsScene::Body(s.Cube("c", {0, 0, 0}));
      rb.SetDrag(drag);
      rb.SetVelocity({10, 0, 0});
      s.Seconds(seconds);
      speeds[i] = rb.velocity().x;
    }
    EXPECT_NEAR(speeds[0], 10 * std::exp(-drag * seconds), 0.1f);
    // At drag 64 the exact answer is about 0.38. A linear factor of 1 - 64 * 0.017 is already
    // below zero and would leave nothing.
    EXPECT_GT(speeds[0], 0.1f);
    EXPECT_NEAR(speeds[0], speeds[1], 0.05f);
  }
}

TEST(PhysicsBody, ContinuousDetectionStopsAFastCubeAtAThinWall) {
  for (auto mode : {CollisionDetectionMode::Discrete, CollisionDetectionMode::ContinuousSpeculative}) {
    const bool continuous = mode != CollisionDetectionMode::Discrete;
    SCOPED_TRACE(continuous ? "continuous" : "discrete");
    PhysicsScene s;
    s.world().SetGravity({0, 0, 0});
    s.Static("wall", {5, 0, 0}, {0.1f, 4, 4});
    GameObject& bullet = s.Cube("bullet", {0, 0, 0});
    bullet.transform().SetLocalScale({0.2f, 0.2f, 0.2f});
    Rigidbody& rb = PhysicsScene::Body(bullet);
    rb.SetCollisionDetectionMode(mode);
    // One step covers 400 / 60, about 6.7 units, so the discrete cube goes from 0 to beyond the
    // 0.1 thick wall at 5 without ever overlapping it at a step's end.
    rb.SetVelocity({400, 0, 0});
    s.Steps(4);
    if (continuous) {
      EXPECT_LT(bullet.transform().position().x, 5);
    } else {
      EXPECT_GT(bullet.transform().position().x, 5);
    }
  }
}
