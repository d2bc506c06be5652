/*
 * Pins down the rotation conventions of Quaternion and the way child transforms follow their
 * parents. The Rotation tests are pure arithmetic, while the TransformTest ones build objects in
 * the fixture's scene. Expected values are worked out by hand, so a changed axis sign or turning
 * order shows up as a wrong vector.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Quaternion.h"
#include "support/ExpectNear.h"
#include "support/HeadlessFixture.h"

TEST(Rotation, TiltedDownByNinetyTheNegativeUpPointsAlongTheHeading) {
  for (float a : {0.0f, 30.0f, 90.0f, 135.0f, 180.0f, 270.0f, -45.0f}) {
    const Quaternion q = Quaternion::Euler(-90, a, 0);
    const float r = a * Mathf::Deg2Rad;
    // At heading 0 the tilt takes up to (0, 0, -1), whose negative is forward. At 90 the result is
    // (1, 0, 0).
    ExpectNear(-(q * Vector3::up()), {std::sin(r), 0, std::cos(r)});
  }
}

TEST(Rotation, HeadingAnglesFollowAtan2OfXAndZ) {
  // A heading of atan2(x, z) turns forward onto (x, 0, z).
  const Vector3 dir = Vector3{3, 0, -4}.normalized();
  const float heading = std::atan2(dir.x, dir.z) * Mathf::Rad2Deg;
  ExpectNear(Quaternion::Euler(0, heading, 0) * Vector3::forward(), dir);
  // Euler angles are expected from 0 up to 360, while atan2 can give negative ones, so the heading
  // is wrapped. Here it is about 143 degrees and stays as it is.
  ExpectNear(Quaternion::LookRotation(dir).eulerAngles(), {0, std::fmod(heading + 360.0f, 360.0f), 0}, 1e-3f);
}

TEST(Rotation, EulerAnglesRoundTripInTheEngineOrder) {
  const Vector3 cases[] = {{10, 20, 30}, {80, 200, 5}, {350, 10, 100}, {0, 0, 0}, {45, 0, 270}};
  for (Vector3 e : cases) {
    const Vector3 back = Quaternion::Euler(e).eulerAngles();
    const Quaternion a = Quaternion::Euler(e), b = Quaternion::Euler(back);
    // Different angle triples can describe one rotation, so the rotations are compared, not the
    // angles.
    EXPECT_LT(Quaternion::Angle(a, b), 0.05f) << e.x << "," << e.y << "," << e.z;
  }
  // Z turns first, then X, then Y.
  const Quaternion q = Quaternion::Euler(90, 90, 0);
  // X turns forward to straight down, which Y then leaves alone. With Y first the result would be
  // (1, 0, 0).
  ExpectNear(q * Vector3::forward(), {0, -1, 0});
  ExpectNear(q * Vector3::up(), {1, 0, 0});
}

class TransformTest : public HeadlessFixture {};

TEST_F(TransformTest, ChildWorldValuesFollowScaledRotatedParent) {
  GameObject& parent = scene().CreateObject("board");
  parent.transform().SetLocalPosition({1, 0, 0});
  parent.transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
  parent.transform().SetLocalScale({2, 2, 2});
  GameObject& child = scene().CreateObject("cell", &parent.transform());
  child.transform().SetLocalPosition({0, 0, 1});
  // The local (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and moved by the parent's (1,
  // 0, 0).
  ExpectNear(child.transform().position(), {3, 0, 0});
  ExpectNear(child.transform().lossyScale(), {2, 2, 2});
  ExpectNear(child.transform().forward(), {1, 0, 0});
  ExpectNear(parent.transform().InverseTransformPoint({3, 0, 0}), {0, 0, 1});

  child.transform().SetPosition({1, 5, 0});
  // The offset from the parent is (0, 5, 0), which the turn about Y leaves alone and the scale of
  // 2 halves.
  ExpectNear(child.transform().localPosition(), {0, 2.5f, 0});
  ExpectNear(child.transform().localToWorldMatrix().MultiplyPoint3x4({0, 0, 0}), {1, 5, 0});
}

TEST_F(TransformTest, ReparentingKeepsWorldPoseOrLocalPoseAsAsked) {
  GameObject& a = scene().CreateObject("a");
  a.transform().SetLocalPosition({5, 0, 0});
  GameObject& b = scene().CreateObject("b");
  b.transform().SetLocalPosition({1, 1, 1});
  b.transform().SetParent(&a.transform(), true);
  ExpectNear(b.transform().position(), {1, 1, 1});
  // Keeping the world pose under a parent at (5, 0, 0) makes the local x 1 - 5 = -4. Detaching
  // with false then keeps that local value as the world position.
  ExpectNear(b.transform().localPosition(), {-4, 1, 1});
  b.transform().SetParent(nullptr, false);
  ExpectNear(b.transform().position(), {-4, 1, 1});
  // A parent cannot become its own descendant's child.
  a.transform().SetParent(&b.transform());
  b.transform().SetParent(&a.transform());
  EXPECT_EQ(b.transform().parent(), nullptr);
}
