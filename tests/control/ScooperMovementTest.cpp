/*
 * Steers the scooper with fixed drags and checks how its heading, force, position, size and
 * sensitivity respond. Most movement tests write the stick's axes, tell the scooper that a touch
 * began and let time pass; the reversal test calls FixedUpdate once instead, so a single step can
 * be judged alone. Tests that go on after a release reset the stick too, because its hand-written
 * axes would otherwise go on asking for a heading. The sensitivity tests follow which tuning set
 * is in use and what gets stored about that choice.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ControlFixture.h"
#include "config/XML_CONSTANTS.h"
#include "control/GameData.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/StoredSettings.h"
#include "presentation/Quality_Manager.h"

namespace {
class ScooperMovement : public ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    BuildScene();
    GameData::isStarted = true;
  }
  // A drag that asks for heading `degrees`, long enough to pass any dead zone.
  static Vector2 DragToward(float degrees, float length = 80) {
    // Heading 0 is up the screen and 90 is to the right, so DragToward(90) gives about (80, 0).
    // That matches the world headings, where 0 faces +z and 90 faces +x.
    const float a = degrees * Mathf::Deg2Rad;
    return {std::sin(a) * length, std::cos(a) * length};
  }
};

TEST_F(ScooperMovement, PlayingOrientationFacesItsHeading) {
  // Heading 90 has to turn local down into (1, 0, 0), and -135 into about (-0.71, 0, -0.71). A y
  // of zero means the facing stays level at every heading.
  for (float a : {0.0f, 45.0f, 90.0f, -135.0f}) {
    const Vector3 facing = WiperController::HeadingRotation(a) * Vector3::down();
    EXPECT_NEAR(facing.x, std::sin(a * Mathf::Deg2Rad), 1e-5f) << a;
    EXPECT_NEAR(facing.y, 0, 1e-5f) << a;
    EXPECT_NEAR(facing.z, std::cos(a * Mathf::Deg2Rad), 1e-5f) << a;
  }
}

TEST_F(ScooperMovement, NothingMovesBeforePlayStarts) {
  GameData::isStarted = false;
  const Vector3 start = wiper().rb->position();
  // This drag and touch build up force in the other tests, so the zero force below comes from
  // isStarted being false.
  HoldDrag(DragToward(0, 300));
  wiper().TouchStarted(true);
  Advance(1);
  EXPECT_EQ(wiper().finalForce, 0);
  EXPECT_NEAR(Vector3::Distance(wiper().rb->position(), start), 0, 1e-4f);
}

TEST_F(ScooperMovement, DeadZoneKeepsTargetAndHeadingGoal) {
  // The threshold is held against the squared length of Axis, which spares a square root: 0.3
  // squared is 0.09 and passes, while 0.15 squared stays below 0.04.
  wiper().currentSet->minDragRequired = 0.04f;  // |Axis| must exceed 0.2
  HoldDrag(DragToward(90, 15));                 // |Axis| 0.15: squared 0.0225
  const Vector3 target = WiperController::targetPosition;
  Advance(0.2);
  EXPECT_EQ(WiperController::targetPosition, target);
  EXPECT_EQ(wiper().targetRotationAngle, 0);
  HoldDrag(DragToward(90, 30));  // |Axis| 0.3: steers
  Advance(0.1);
  EXPECT_NEAR(wiper().targetRotationAngle, 90, 1e-3f);
}

TEST_F(ScooperMovement, ReversalOfAtLeast110DegreesStopsAndTurnsInOneStep) {
  const struct {
    float heading;
    bool snaps;
  } cases[] = {{110, true}, {-150, true}, {180, true}, {109.9f, false}, {-100, false}};
  for (const auto& c : cases) {
    // Reset brings the current angle back to 0, so each heading in the table is also the size of
    // the turn that is asked for.
    wiper().Reset();
    wiper().rb->SetVelocity({0, 0, 3});
    wiper().rb->SetAngularVelocity({0, 1, 0});
    wiper().targetRotationAngle = c.heading;  // the heading goal of an earlier drag
    // Called directly, without a frame, so no physics simulation runs in between. The velocity can
    // therefore be compared exactly: it is either zeroed by the snap or still (0, 0, 3).
    wiper().FixedUpdate();
    if (c.snaps) {
      EXPECT_FLOAT_EQ(wiper().currentRotationAngle, c.heading);
      // The difference is taken as an angle because a body turned to 180 may read as -180, which
      // is the same heading.
      EXPECT_NEAR(Mathf::DeltaAngle(BodyHeading(), c.heading), 0, 1e-2f) << c.heading;
      // Stopped dead; with no force built up there is no push either.
      EXPECT_EQ(wiper().rb->velocity(), Vector3::zero()) << c.heading;
      EXPECT_EQ(wiper().rb->angularVelocity(), Vector3::zero()) << c.heading;
    } else {
      // Without a snap the angle has to be more than a degree short of its goal after one step,
      // which tells a gradual turn from a jump.
      EXPECT_LT(std::fabs(wiper().currentRotationAngle), std::fabs(c.heading) - 1) << c.heading;
      EXPECT_EQ(wiper().rb->velocity(), Vector3(0, 0, 3)) << c.heading;
    }
  }
}

TEST_F(ScooperMovement, HeadingWithinTwoDegreesIsLeftToThePhysics) {
  // Turning from 0 toward 1.5° never drives the body; toward 3° it drives it only while
  // more than 2° remain, so the body stops short of the heading.
  const struct {
    float heading;
    float bodyLow, bodyHigh;
  } cases[] = {{1.5f, 0, 0}, {3, 0.5f, 2}};
  for (const auto& c : cases) {
    wiper().Reset();
    wiper().targetRotationAngle = c.heading;
    Advance(0.5);
    // The tracked angle still reaches the goal; only the body is left behind. For a goal of 3 the
    // drive ends once the remainder is down to 2, so the body rests near 1, and the range 0.5 to 2
    // allows for the size of a step.
    EXPECT_NEAR(wiper().currentRotationAngle, c.heading, 0.05f);
    EXPECT_GE(BodyHeading(), c.bodyLow - 1e-3f) << c.heading;
    EXPECT_LE(BodyHeading(), c.bodyHigh + 1e-3f) << c.heading;
  }
}

TEST_F(ScooperMovement, FrameRateFactorScalesGoalLimitAndPush) {
  const struct {
    float step;
    float factor;
  } cases[] = {{0.017f, 1.0f}, {0.0085f, 0.5f}, {0.02f, 0.02f / 0.017f}};
  for (const auto& c : cases) {
    Time::fixedDeltaTime = c.step;
    Quality_Manager::onProfileApplied->Invoke();  // as a quality profile that sets the step
    // The factor is the step divided by 0.017, so a step of 0.0085 gives 0.5.
    EXPECT_FLOAT_EQ(wiper().frameRateFactor, c.factor);
    // A drag far beyond the limit: the force rises to the limit and never past it.
    wiper().Reset();
    HoldDrag(DragToward(0, 5000));
    wiper().TouchStarted(true);
    // The factor enters the limit twice: at 0.5 the force may reach only a quarter of forceLimit.
    const float limit = wiper().currentSet->forceLimit * c.factor * c.factor;
    float highest = 0;
    for (int i = 0; i < 90; ++i) {
      Frames(1);
      highest = std::max(highest, wiper().finalForce);
      ASSERT_GE(wiper().finalForce, 0);
      ASSERT_LE(wiper().finalForce, limit + 1e-5f);
      // The goal of the force is the distance between the two chasing points times the factor,
      // taken once here and not squared as in the limit.
      EXPECT_NEAR(wiper().distanceBasedForce,
                  Vector3::Distance(WiperController::currentPosition, WiperController::targetPosition) * c.factor,
                  1e-3f);
    }
    // Staying under the limit is not enough, since a force that never grew would do that too; the
    // peak has to touch it.
    EXPECT_NEAR(highest, limit, 1e-4f) << c.step;
    wiper().TouchStarted(false);
    stick().Reset();
  }
}

TEST_F(ScooperMovement, NoTuningDrivesItFurtherThanHalfAUnitInOneStep) {
  // However hard a set pushes, one physics step never carries the scooper across a wall.
  wiper().currentSet->force = 5000;
  HoldDrag(DragToward(0, 5000));
  wiper().TouchStarted(true);
  Vector3 last = wiper().rb->position();
  float fastest = 0;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    const Vector3 now = wiper().rb->position();
    const int64_t steps = engine->fixedStepsLastFrame();
    // A frame may run no physics step or several, so the distance is shared out over the steps
    // that ran. Frames without a step are skipped, which also avoids dividing by zero.
    if (steps > 0) fastest = std::max(fastest, Vector3::Distance(now, last) / static_cast<float>(steps));
    last = now;
  }
  // The lower bound shows that the push really reaches the cap. Without it a scooper that hardly
  // moved would pass.
  EXPECT_GT(fastest, 0.45f);
  EXPECT_LE(fastest, 0.5f + 1e-3f);
}

TEST_F(ScooperMovement, ReleasedForceDecaysAtTheNoTouchRateOrHolds) {
  const struct {
    float frictionNoTouch;
    bool decays;
  } cases[] = {{0.7f, true}, {0, false}};
  for (const auto& c : cases) {
    wiper().Reset();
    wiper().currentSet->frictionNoTouch = c.frictionNoTouch;
    HoldDrag(DragToward(0, 400));
    wiper().TouchStarted(true);
    Advance(0.3);
    wiper().TouchStarted(false);
    stick().Reset();
    const float released = wiper().finalForce;
    // Makes sure there is a force worth measuring; near zero, decaying and holding would look
    // alike.
    ASSERT_GT(released, 0.5f);
    Advance(1);
    if (c.decays) {
      // Per step the force keeps 1 − step × friction × frictionNoTouch of itself.
      const float keep = 1 - Time::fixedDeltaTime * wiper().currentSet->friction * c.frictionNoTouch;
      const float steps = std::round(1.0f / Time::fixedDeltaTime);
      EXPECT_NEAR(wiper().finalForce, released * std::pow(keep, steps), released * 0.05f);
    } else {
      EXPECT_FLOAT_EQ(wiper().finalForce, released);
    }
  }
}

TEST_F(ScooperMovement, ResetPutsTheChasingPointTwoUnitsAheadAndStandsStill) {
  int resets = 0;
  wiper().onWiperReset.Add([&] { ++resets; });
  HoldDrag(DragToward(60, 300));
  wiper().TouchStarted(true);
  Advance(1);
  wiper().TouchStarted(false);
  stick().Reset();
  // The scooper must have left its start, or the position check after the reset would prove
  // nothing.
  ASSERT_GT(Vector3::Distance(wiper().rb->position(), WiperController::startPosition), 1);

  wiper().Reset();
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(wiper().transform().localPosition(), WiperController::startPosition);
  // The force follows the distance between these two points, so putting them on the same spot
  // leaves nothing to build it from. Heading 0 faces +z, hence the offset along z.
  EXPECT_EQ(WiperController::targetPosition, WiperController::currentPosition);
  EXPECT_EQ(WiperController::targetPosition, WiperController::startPosition + Vector3(0, 0, 2));
  EXPECT_EQ(wiper().finalForce, 0);
  EXPECT_EQ(wiper().currentRotationAngle, 0);
  // A further second shows that nothing left over from the earlier drag sets the scooper moving
  // again.
  Advance(1);
  EXPECT_EQ(wiper().finalForce, 0);
  EXPECT_NEAR(Vector3::Distance(wiper().rb->position(), WiperController::startPosition), 0, 1e-3f);
}

TEST_F(ScooperMovement, BoosterGrowsOnceAndShrinksOnce) {
  const Vector3 normal = WiperController::initialScale;
  wiper().UpdateSize();  // booster off, not enlarged: nothing
  EXPECT_FALSE(wiper().isBigger);
  wiper().isBoosterActive = true;
  wiper().UpdateSize();
  Advance(0.3);
  // The second call comes 0.3 s after the first. The enlarged size is taken from the initial scale
  // and not from the present one: with a multiplier of 1.5 the result stays 1.5 times normal and
  // does not become 2.25.
  wiper().UpdateSize();  // twice: the same enlarged scale
  Advance(1.2);
  EXPECT_TRUE(wiper().isBigger);
  const float boosted = wiper().currentSet->boostMultiplierScale;
  EXPECT_NEAR(wiper().transform().localScale().x, normal.x * boosted, 1e-4f);
  wiper().isBoosterActive = false;
  wiper().UpdateSize();
  Advance(1.2);
  EXPECT_FALSE(wiper().isBigger);
  EXPECT_NEAR(wiper().transform().localScale().x, normal.x, 1e-4f);
}
}  // namespace

namespace {
class ScooperSensitivity : public ControlFixture {};

TEST_F(ScooperSensitivity, StoredChoiceIsReadAndTheTuningDefaultAppliesUntilThePlayerChooses) {
  const struct {
    int storedNormal, storedSet, tuningDefault;
    bool normalAfterTuning;
  } cases[] = {
      {1, 0, 1, false},  // not chosen: the tuning default 1 picks the low set
      {0, 0, 2, true},   // not chosen: 2 picks the normal set
      {0, 0, 7, false},  // other values leave the stored choice
      {1, 1, 1, true},   // chosen: the player's choice stands
  };
  for (const auto& c : cases) {
    // Each case gets a fresh engine, and the settings are written before the scene is built
    // because the stored choice is read during the build.
    StopEngine();
    StartEngine();
    StoredSettings::SetInt("isNormalSensitivity", c.storedNormal);
    StoredSettings::SetInt("isSensitivitySet", c.storedSet);
    BuildScene();
    EXPECT_EQ(WiperController::isNormalSensitivity, c.storedNormal == 1);
    EXPECT_EQ(WiperController::isSensitivitySet, c.storedSet == 1);
    scene().BeginLoad();
    XML_CONSTANTS& tuning = scene().CreateObject("XML_CONSTANTS").AddComponent<XML_CONSTANTS>();
    tuning._DISABLE_MODE = XML_CONSTANTS::DISABLE_MODE::GLOBAL;
    scene().EndLoad();
    tuning.VARIABLE.DEFAULT_SENSITIVITY = c.tuningDefault;
    // Raised by hand once the default is in place. Case one starts from a stored normal set and is
    // moved to low by default 1; case four has the same default but keeps normal, because its
    // choice flag is set.
    XML_CONSTANTS::on_XML_Loaded->Invoke();
    EXPECT_EQ(WiperController::isNormalSensitivity, c.normalAfterTuning) << c.tuningDefault;
    EXPECT_EQ(wiper().currentSet, c.normalAfterTuning ? &wiper().normalSet : &wiper().lowSet);
  }
}
}  // namespace

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Toggle.h"

namespace {
TEST_F(ScooperSensitivity, ToggleWithinFiveSecondsIsNotThePlayersChoice) {
  scene().BeginLoad();
  Toggle& toggle = scene().CreateObject("SensitivityToggle").AddComponent<Toggle>();
  GameObject& normalLabel = scene().CreateObject("Normal");
  GameObject& lowLabel = scene().CreateObject("Low");
  scene().EndLoad();
  BuildScene();
  // Assigned after BuildScene, since the scooper does not exist before it.
  wiper().sensitivityToggle = &toggle;
  wiper().lbl_normal = &normalLabel;
  wiper().lbl_low = &lowLabel;

  toggle.SetIsOn(true);  // on: low sensitivity
  // This click comes right after the start: the low set is applied and stored, yet the choice flag
  // stays 0, so a tuning default may still replace it.
  wiper().SensitivityButton_Click();
  EXPECT_FALSE(WiperController::isNormalSensitivity);
  EXPECT_FALSE(WiperController::isSensitivitySet);
  EXPECT_EQ(wiper().currentSet, &wiper().lowSet);
  EXPECT_TRUE(lowLabel.activeSelf());
  EXPECT_FALSE(normalLabel.activeSelf());
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(StoredSettings::GetInt("isNormalSensitivity", -1), 0);
  EXPECT_EQ(StoredSettings::GetInt("isSensitivitySet", -1), 0);

  // Passes the five-second mark, after which a click counts as the player's own choice.
  Advance(5.5);
  toggle.SetIsOn(false);
  wiper().SensitivityButton_Click();
  EXPECT_TRUE(WiperController::isNormalSensitivity);
  EXPECT_TRUE(WiperController::isSensitivitySet);
  EXPECT_TRUE(normalLabel.activeSelf());
  EXPECT_FALSE(lowLabel.activeSelf());
  EXPECT_EQ(StoredSettings::GetInt("isSensitivitySet", -1), 1);
}
}  // namespace
