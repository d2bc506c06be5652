/*
 * Checks gradients, particle emission and trails, the last two by stepping simulated time and
 * counting what is alive. Advance moves the clock by seconds and Frames by whole frames, so a
 * count depends on all the time passed so far, not on the last step alone.
 */
#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "platform/render/Gradient.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "support/HeadlessFixture.h"

using Effects = HeadlessFixture;

TEST(Gradient, InterpolatesColourAndAlphaKeysSeparately) {
  Gradient g;
  // Alpha has a key at 0.5 that colour lacks: at t = 0.75 blue is 0.75, while alpha is halfway
  // from 1 to 0. Times -1 and 2 take the end keys.
  g.SetKeys({{Color::red(), 0}, {Color::blue(), 1}}, {{1, 0}, {1, 0.5f}, {0, 1}});
  const struct {
    float t;
    Color expected;
  } cases[] = {{-1, {1, 0, 0, 1}}, {0.5f, {0.5f, 0, 0.5f, 1}}, {0.75f, {0.25f, 0, 0.75f, 0.5f}}, {2, {0, 0, 1, 0}}};
  for (const auto& c : cases) {
    const Color v = g.Evaluate(c.t);
    EXPECT_NEAR(v.r, c.expected.r, 1e-5f);
    EXPECT_NEAR(v.b, c.expected.b, 1e-5f);
    EXPECT_NEAR(v.a, c.expected.a, 1e-5f) << c.t;
  }
  EXPECT_EQ(Gradient().Evaluate(0.3f), Color::white());
}

TEST_F(Effects, BurstsEmitOnceAndParticlesDieAtTheEndOfTheirLife) {
  auto& ps = scene().CreateObject("Burst").AddComponent<ParticleSystem>();
  ps.bursts = {{0, 30}, {0.5f, 10}};
  ps.startLifetime = {0.4f, 0.4f};
  ps.duration = 1;
  Advance(0.1);
  EXPECT_EQ(ps.particleCount(), 30);
  Advance(0.45);  // first burst has died, second is alive
  EXPECT_EQ(ps.particleCount(), 10);
  // Now at 1.55 s: past the duration, and the second burst died at 0.9 s.
  Advance(1.0);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying());
  ps.Play();
  Advance(0.05);
  EXPECT_EQ(ps.particleCount(), 30);
  ps.Stop(true);
  EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(Effects, LoopingEmissionFollowsTheRateAndLeavesTheGlobalRandomAlone) {
  Random::InitState(42);
  const auto before = Random::GetState();
  auto& ps = scene().CreateObject("Sparkle").AddComponent<ParticleSystem>();
  ps.loop = true;
  ps.emissionRate = 25;
  // Longer than the test, so no particle dies and the count is rate times time.
  ps.startLifetime = {10, 10};
  ps.Play();
  Advance(2.0);
  EXPECT_NEAR(ps.particleCount(), 50, 1);  // 25 per second
  EXPECT_TRUE(ps.isEmitting());
  EXPECT_EQ(Random::GetState(), before);
}

TEST_F(Effects, TrailDropsPointsAsItMovesAndForgetsOldOnes) {
  GameObject& mover = scene().CreateObject("Scooper");
  auto& trail = mover.AddComponent<TrailRenderer>();
  trail.time = 0.5f;
  trail.minVertexDistance = 0.5f;
  for (int i = 0; i < 10; ++i) {
    mover.transform().SetPosition({i * 0.25f, 0, 0});
    Frames(1);
  }
  // Points fall at x = 0, 0.5, 1, 1.5 and 2. The ten frames must fit into the trail's 0.5 s, or
  // the first point would have expired.
  EXPECT_EQ(trail.positionCount(), 5);  // every second step is far enough
  trail.emitting = false;
  Advance(0.6);
  EXPECT_EQ(trail.positionCount(), 0);
  trail.emitting = true;
  Frames(1);
  EXPECT_EQ(trail.positionCount(), 1);
  trail.Clear();
  EXPECT_EQ(trail.positionCount(), 0);
}
