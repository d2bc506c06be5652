// Easing curves: values at a few points per family, and the shape every curve must share.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/animation/Easing.h"

namespace {

struct EasePoint {
  Ease ease;
  float t;
  float expected;
};

TEST(Easing, ValuesAtKnownPoints) {
  const EasePoint points[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InSine, 0.5f, 0.2928932f},
      {Ease::OutSine, 0.5f, 0.7071068f},
      {Ease::InOutSine, 0.25f, 0.1464466f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::OutBounce, 0.9f, 0.988125f},
      {Ease::InOutBounce, 0.25f, 0.1171875f},
      {Ease::InElastic, 0.5f, -0.015625f},
      {Ease::OutElastic, 0.5f, 1.015625f},
      {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::InOutBack, 0.25f, -0.0996818f},
  };
  for (const EasePoint& p : points) {
    SCOPED_TRACE(static_cast<int>(p.ease));
    EXPECT_NEAR(Easing::Evaluate(p.ease, p.t), p.expected, 1e-5f);
  }
}

// Out is In turned around, InOut passes the middle at one half, and every curve starts at 0
// and ends exactly at 1 (so a finished tween sits on its end value).
TEST(Easing, FamiliesShareTheirShape) {
  const Ease families[][3] = {
      {Ease::InSine, Ease::OutSine, Ease::InOutSine},          {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
      {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},       {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
      {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},       {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
      {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},          {Ease::InBack, Ease::OutBack, Ease::InOutBack},
      {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic}, {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
  };
  for (const auto& f : families) {
    SCOPED_TRACE(static_cast<int>(f[0]));
    for (float t : {0.1f, 0.37f, 0.8f})
      EXPECT_NEAR(Easing::Evaluate(f[1], t), 1 - Easing::Evaluate(f[0], 1 - t), 1e-4f);
    EXPECT_NEAR(Easing::Evaluate(f[2], 0.5f), 0.5f, 1e-4f);
    for (Ease e : f) {
      EXPECT_EQ(Easing::Evaluate(e, 0), 0.0f);
      EXPECT_EQ(Easing::Evaluate(e, 1), 1.0f);
      EXPECT_EQ(Easing::Evaluate(e, 1.5f), 1.0f);
    }
  }
  EXPECT_EQ(Easing::kDefaultTweenEase, Ease::OutQuad);
  EXPECT_EQ(Easing::kDefaultSequenceEase, Ease::Linear);
}

}  // namespace
