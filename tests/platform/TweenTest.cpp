// Tweens of transforms and of any property: timing, loops, delay, relative and speed-based
// ends, callbacks, kill and control, clocks, rotation modes, shakes and target lifetime.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/Tween.h"
#include "platform/animation/TweenManager.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/runtime/Engine.h"
#include "support/HeadlessFixture.h"

namespace {

constexpr float kTweenEps = 1e-4f;

// Plain fields for the getter and setter tweens. They start at full value, so a fade to zero is
// visible in every channel.
class Widget : public Component {
 public:
  float alpha = 1;
  Color tint = Color::white();
};

class TweenTest : public HeadlessFixture {
 protected:
  // The objects have no parent, so the local position set here is also the world position that
  // Tween::Move works on.
  Transform& Make(Vector3 at = {}) {
    GameObject& g = scene().CreateObject("Cube" + std::to_string(++made));
    g.transform().SetLocalPosition(at);
    return g.transform();
  }
  int made = 0;
};

TEST_F(TweenTest, DefaultEaseIsOutQuadAndItEndsExactlyOnTheEndValue) {
  Transform& t = Make();
  Tween tw = Tween::LocalMoveX(t, 0.3f, 1.0f);
  Advance(0.5);
  // OutQuad at one half is 1 - 0.5 × 0.5 = 0.75, so x is 0.225.
  EXPECT_NEAR(t.localPosition().x, 0.3f * 0.75f, kTweenEps);
  EXPECT_TRUE(tw.IsPlaying());
  Advance(0.5);
  // Compared exactly: the last frame must leave the end value itself, not a rounded neighbour.
  EXPECT_EQ(t.localPosition().x, 0.3f);
  EXPECT_FALSE(tw.IsActive());  // killed itself on completion
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, YoyoWithTwoLoopsEndsAtTheStartAfterTwiceTheDuration) {
  Transform& t = Make({1, 0, 0});
  int steps = 0, completes = 0;
  Tween tw = Tween::LocalMove(t, {3, 0, 0}, 0.5f)
                 .SetEase(Ease::Linear)
                 .SetLoops(2, LoopType::Yoyo)
                 .OnStepComplete([&] { ++steps; })
                 .OnComplete([&] { ++completes; });
  Advance(0.5);
  EXPECT_NEAR(t.localPosition().x, 3, kTweenEps);
  EXPECT_EQ(steps, 1);
  Advance(0.25);
  EXPECT_NEAR(t.localPosition().x, 2, kTweenEps);
  // 45 frames have run, so these lead to frame 59, the last one on which the tween may still be
  // alive.
  Frames(14);
  EXPECT_TRUE(tw.IsActive());
  EXPECT_EQ(completes, 0);
  Frames(1);  // 60 frames: one second
  EXPECT_EQ(t.localPosition(), (Vector3{1, 0, 0}));
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, CallbacksRunInOrderOncePerLoopAndCompleteOnceAtTheEnd) {
  Transform& t = Make();
  std::vector<std::string> events;
  Tween::LocalMoveY(t, 1, 0.2f)
      .SetLoops(3)
      .OnStart([&] { events.push_back("start"); })
      .OnUpdate([&] {
        // Updates in a row are stored as one entry, which keeps the expected list independent of
        // the number of frames in a loop.
        if (events.empty() || events.back() != "update") events.push_back("update");
      })
      .OnStepComplete([&] { events.push_back("step"); })
      .OnComplete([&] { events.push_back("complete"); })
      .OnKill([&] { events.push_back("kill"); });
  // Three loops take 0.6 s. The rest of the second would show callbacks that still ran after the
  // kill.
  Advance(1.0);
  EXPECT_EQ(events, (std::vector<std::string>{"start", "update", "step", "update", "step", "update", "step", "complete",
                                              "kill"}));
}

// The delay runs once, before the first loop; a relative end is added to the value found when
// the delay is over, not when the tween was made.
TEST_F(TweenTest, DelayRunsOnceAndRelativeEndUsesTheStartReadAfterIt) {
  Transform& t = Make();
  Tween tw = Tween::LocalMoveX(t, 2, 0.5f).SetRelative().SetDelay(0.5f).SetLoops(2).SetEase(Ease::Linear);
  Advance(0.25);
  t.SetLocalPosition({5, 0, 0});  // moved by the game during the delay
  Advance(0.5);
  EXPECT_NEAR(t.localPosition().x, 6, kTweenEps);  // a quarter into the first loop would be 5.5; half is 6
  Advance(0.65);
  EXPECT_TRUE(tw.IsActive());
  Advance(0.1);  // 0.5 delay + 2 × 0.5 loops
  EXPECT_FALSE(tw.IsActive());
  // The second loop starts again from 5 and does not build on the first, so the end is 7 and not
  // 9.
  EXPECT_EQ(t.localPosition().x, 7);
}

TEST_F(TweenTest, AFromValueIsWrittenWhenTheTweenStarts) {
  Transform& t = Make();
  t.SetLocalScale({3, 3, 3});
  Tween::Scale(t, 1, 0.5f).SetFrom(0).SetDelay(0.5f).SetEase(Ease::Linear);
  Advance(0.25);
  EXPECT_EQ(t.localScale(), (Vector3{3, 3, 3}));
  Advance(0.5);
  // Half way from 0 to 1. Without the from value it would be half way from 3 to 1, which is 2.
  EXPECT_NEAR(t.localScale().y, 0.5f, kTweenEps);
  Advance(0.25);
  EXPECT_EQ(t.localScale(), (Vector3{1, 1, 1}));
}

TEST_F(TweenTest, SpeedBasedDurationComesFromTheDistance) {
  Transform& t = Make();
  // With SetSpeedBased the 10 is a speed in units per second, not a duration.
  Tween tw = Tween::Move(t, {3, 4, 0}, 10).SetSpeedBased().SetEase(Ease::Linear);
  // The distance depends on the start position, which is read when the tween starts, so the
  // duration is checked after one frame.
  Frames(1);
  EXPECT_NEAR(tw.Duration(), 0.5f, kTweenEps);  // 5 units at 10 per second
  // Takes off the frame already run, so the tween stands at 0.25 s of its 0.5 s and y at half of
  // 4.
  Advance(0.25 - 1.0 / 60);
  EXPECT_NEAR(t.position().y, 2, kTweenEps);
  Advance(0.25);
  EXPECT_FALSE(tw.IsActive());
  EXPECT_EQ(t.position(), (Vector3{3, 4, 0}));
}

TEST_F(TweenTest, KillStopsWhereItIsKillTrueJumpsToTheEnd) {
  struct Case {
    const char* name;
    bool complete;
    int loops;
    float delay;
    float expectedX;
    int completes;
  };
  // 1 s linear tweens from 0 to 1, killed after 0.5 s.
  const Case cases[] = {
      {"kill", false, 1, 0, 0.5f, 0},
      {"kill completing", true, 3, 0, 1, 1},
      {"kill completing during the delay", true, 1, 2, 1, 1},
      {"kill completing an endless loop", true, -1, 0, 0.5f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transform& t = Make();
    int steps = 0, completes = 0, kills = 0;
    Tween tw = Tween::LocalMoveX(t, 1, 1)
                   .SetEase(Ease::Linear)
                   .SetLoops(c.loops)
                   .SetDelay(c.delay)
                   .OnStepComplete([&] { ++steps; })
                   .OnComplete([&] { ++completes; })
                   .OnKill([&] { ++kills; });
    Advance(0.5);
    // A completing kill jumps to the end even with loops left or the delay still running, and
    // reports one completion but no steps. An endless loop has no end to jump to, so it stops at
    // 0.5 like a plain kill and reports no completion.
    tw.Kill(c.complete);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_NEAR(t.localPosition().x, c.expectedX, kTweenEps);
    EXPECT_EQ(completes, c.completes);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(kills, 1);
    // A killed tween must not move its target again, so x is checked once more after another
    // second.
    Advance(1);
    EXPECT_NEAR(t.localPosition().x, c.expectedX, kTweenEps);
  }
}

TEST_F(TweenTest, TimeScaleSlowsGameTimeTweensButNotUnscaledOnes) {
  Transform& a = Make();
  Transform& b = Make();
  Tween game = Tween::LocalMoveX(a, 1, 1).SetEase(Ease::Linear);
  Tween real = Tween::LocalMoveX(b, 1, 1).SetEase(Ease::Linear).SetUpdate(true);
  Time::timeScale = 0.5f;
  Advance(1);
  EXPECT_NEAR(a.localPosition().x, 0.5f, kTweenEps);
  EXPECT_FALSE(real.IsActive());
  EXPECT_EQ(b.localPosition().x, 1);
  // A scale of zero freezes game-time tweens in place without ending them.
  Time::timeScale = 0;
  Advance(1);
  EXPECT_NEAR(a.localPosition().x, 0.5f, kTweenEps);
  EXPECT_TRUE(game.IsActive());
}

TEST_F(TweenTest, FastRotationTakesTheShortWayBeyond360TakesTheFullTurn) {
  struct Case {
    const char* name;
    RotateMode mode;
    bool relative;
    Vector3 target;
    float yAtHalf;
  };
  // Half way from 350: Fast goes up 10 degrees to 360 and passes 355. FastBeyond360 takes the
  // numbers as they are, so 350 to 0 passes 175. The relative case runs from 350 to 710 and passes
  // 530, which reads as 170.
  const Case cases[] = {
      {"fast", RotateMode::Fast, false, {0, 0, 0}, 355},
      {"beyond 360", RotateMode::FastBeyond360, false, {0, 0, 0}, 175},
      {"beyond 360 relative", RotateMode::FastBeyond360, true, {0, 360, 0}, 170},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transform& t = Make();
    t.SetLocalEulerAngles({0, 350, 0});
    Tween::LocalRotate(t, c.target, 1, c.mode).SetRelative(c.relative).SetEase(Ease::Linear);
    Advance(0.5);
    EXPECT_NEAR(t.localEulerAngles().y, c.yAtHalf, 0.01f);
    Advance(0.5);
    // Compares rotations, because a full turn more or less gives other angles for the same pose.
    EXPECT_NEAR(Quaternion::Angle(t.localRotation(),
                                  Quaternion::Euler(c.target + (c.relative ? Vector3{0, 350, 0} : Vector3{}))),
                0, 0.05f);
  }
}

TEST_F(TweenTest, PlayBackwardsRewindRestartGotoAndPause) {
  Transform& t = Make();
  int rewinds = 0, completes = 0;
  // Without SetAutoKill(false) the tween would be gone after its first run, and the control calls
  // below would have nothing to act on.
  Tween tw =
      Tween::LocalMoveX(t, 1, 1).SetEase(Ease::Linear).SetAutoKill(false).OnRewind([&] { ++rewinds; }).OnComplete([&] {
        ++completes;
      });
  Advance(1);
  EXPECT_TRUE(tw.IsActive());
  EXPECT_TRUE(tw.IsComplete());
  EXPECT_FALSE(tw.IsPlaying());

  tw.PlayBackwards();
  Advance(0.5);
  EXPECT_NEAR(t.localPosition().x, 0.5f, kTweenEps);
  tw.Pause();
  Advance(0.5);
  EXPECT_NEAR(t.localPosition().x, 0.5f, kTweenEps);
  tw.Play();
  // The second half of the way back. Reaching the start counts as one rewind and stops the tween,
  // but does not kill it.
  Advance(0.5);
  EXPECT_EQ(t.localPosition().x, 0);
  EXPECT_EQ(rewinds, 1);
  EXPECT_FALSE(tw.IsPlaying());

  tw.Goto(0.25f);  // silent and paused
  EXPECT_NEAR(t.localPosition().x, 0.25f, kTweenEps);
  Advance(0.5);
  EXPECT_NEAR(t.localPosition().x, 0.25f, kTweenEps);

  tw.Restart();
  Advance(0.5);
  EXPECT_NEAR(t.localPosition().x, 0.5f, kTweenEps);
  tw.Rewind();
  // Rewind writes the start value at once, with no frame in between.
  EXPECT_EQ(t.localPosition().x, 0);
  EXPECT_FALSE(tw.IsPlaying());
  // Just the first run reached the end. The backward run, the Goto and the half-finished restart
  // add no completion.
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, GetterSetterTweensOfAFloatAndAColour) {
  Widget& w = scene().CreateObject("Widget").AddComponent<Widget>();
  // The component comes first as the target that the tween's life is tied to. The getter supplies
  // the start value and the setter writes each step.
  Tween::To(
      w, [&w] { return w.alpha; }, [&w](float a) { w.alpha = a; }, 0.0f, 1)
      .SetEase(Ease::Linear);
  Tween::To(
      w, [&w] { return w.tint; }, [&w](Color c) { w.tint = c; }, Color::clear(), 1)
      .SetEase(Ease::Linear);
  std::vector<float> shown;
  Tween::Value(w, 10, 20, 1, [&](float v) { shown.push_back(v); }).SetEase(Ease::Linear);
  Advance(0.5);
  EXPECT_NEAR(w.alpha, 0.5f, kTweenEps);
  // From white to clear the colour channels fall together with alpha, so both pass 0.5.
  EXPECT_NEAR(w.tint.g, 0.5f, kTweenEps);
  EXPECT_NEAR(w.tint.a, 0.5f, kTweenEps);
  EXPECT_NEAR(shown.back(), 15, kTweenEps);
  Advance(0.5);
  EXPECT_EQ(w.tint, Color::clear());
  EXPECT_EQ(shown.back(), 20);
}

// A destroyed target ends its tweens before they touch it: whole objects, and single
// components for getter/setter tweens. (Run under the sanitizer build, a stray write shows.)
TEST_F(TweenTest, ADestroyedTargetKillsItsTweens) {
  Transform& t = Make();
  int updates = 0, completes = 0;
  Tween move = Tween::LocalMoveX(t, 1, 1).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completes; });
  // The holder itself stays alive, so the fade has to end because of its component alone.
  GameObject& holder = scene().CreateObject("Holder");
  Widget* w = &holder.AddComponent<Widget>();
  // Both lambdas hold a bare pointer to the widget, so a single call after the destroy would touch
  // freed memory.
  Tween fade = Tween::To(
      *w, [w] { return w->alpha; }, [w](float a) { w->alpha = a; }, 0.0f, 1);
  Frames(2);
  const int updatesBefore = updates;
  scene().Destroy(t.gameObject());
  scene().Destroy(*w);
  Frames(3);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(fade.IsActive());
  EXPECT_LE(updates, updatesBefore + 1);  // the frame of the destroy itself may still move it
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, ShakeStaysWithinStrengthAndEndsOnItsOrigin) {
  const Vector3 origin{1, 2, 3};
  Transform& t = Make(origin);
  // The shake draws from the shared Random, so its state must differ afterwards. Code that relies
  // on a repeatable sequence is affected by a running shake.
  const Random::State before = Random::GetState();
  Tween shake = Tween::ShakePosition(t, 1, 0.5f, 10, 90);
  float farthest = 0, lateFarthest = 0;
  for (int frame = 1; frame <= 60; ++frame) {
    Frames(1);
    const float d = Vector3::Distance(t.localPosition(), origin);
    EXPECT_LE(d, 0.5f + 1e-4f);
    farthest = std::max(farthest, d);
    // Frames 51 to 60 are the last sixth of the shake, where the fade must have brought it well
    // below its strength of 0.5.
    if (frame > 50) lateFarthest = std::max(lateFarthest, d);
  }
  EXPECT_FALSE(shake.IsActive());
  EXPECT_EQ(t.localPosition(), origin);
  // A lower bound as well, since a shake that never moved would pass the checks on its limits.
  EXPECT_GT(farthest, 0.3f);
  EXPECT_LT(lateFarthest, 0.2f);  // faded out
  EXPECT_FALSE(Random::GetState() == before);
}

TEST_F(TweenTest, ShakeUsesAtLeastTwoSegmentsAndSnapsWhenAsked) {
  Transform& t = Make({4, 4, 4});
  Tween::ShakePosition(t, 0.5f, 3, 1, 90, true, false);  // int(1 × 0.5) = 0 segments → 2
  bool moved = false;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    const Vector3 p = t.localPosition();
    // A position equal to its own rounding is made of whole numbers. The origin is whole too, so
    // resting on it also passes, and moved proves that the shake left it.
    EXPECT_EQ(p, (Vector3{std::round(p.x), std::round(p.y), std::round(p.z)}));
    moved = moved || !(p == Vector3{4, 4, 4});
  }
  EXPECT_TRUE(moved);
  EXPECT_EQ(t.localPosition(), (Vector3{4, 4, 4}));
}

// Callbacks may kill their own tween and start new ones; records are not reused under them.
TEST_F(TweenTest, CallbacksMayKillTheirTweenAndStartNewOnes) {
  Transform& t = Make();
  int steps = 0, chained = 0;
  // Declared before it is assigned, so the callback can capture the handle and kill the tween it
  // runs in.
  Tween looping;
  looping = Tween::LocalMoveX(t, 1, 0.1f).SetLoops(-1).OnStepComplete([&] {
    ++steps;
    looping.Kill();
    Tween::LocalMoveY(t, 1, 0.1f).OnComplete([&] { ++chained; });
  });
  Advance(0.5);
  // Five loops would fit into 0.5 s, so a count of 1 shows that the kill inside the callback took
  // effect at once.
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(chained, 1);
  EXPECT_EQ(t.localPosition().y, 1);
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, ATweenMadeDuringUpdateStartsCountingFromThatFrame) {
  struct Starter : Component {
    Tween made;
    void Update() override {
      if (!made.IsActive() && Time::frameCount == 5) made = Tween::LocalMoveX(transform(), 1, 10.0f / 60);
    }
  };
  Starter& s = scene().CreateObject("Starter").AddComponent<Starter>();
  Frames(5);
  // The tween made in frame 5 has not moved yet. Its ten frames are 6 to 15, so it must be alive
  // after frame 14 and finished after 15.
  EXPECT_EQ(s.transform().localPosition().x, 0);
  Frames(9);
  EXPECT_TRUE(s.made.IsActive());
  Frames(1);
  EXPECT_FALSE(s.made.IsActive());
  EXPECT_EQ(s.transform().localPosition().x, 1);
}

TEST_F(TweenTest, KillTargetAndHandlesFromAnEarlierEngine) {
  Transform& a = Make();
  Transform& b = Make();
  Tween::LocalMoveX(a, 1, 1);
  Tween::Scale(a, 2, 1);
  Tween keep = Tween::LocalMoveX(b, 1, 1);
  // Returns how many tweens were ended. They were made on the transform, yet are found through its
  // GameObject, and true sends them to their end values.
  EXPECT_EQ(Tween::KillTarget(a.gameObject(), true), 2);
  EXPECT_EQ(a.localScale(), (Vector3{2, 2, 2}));
  EXPECT_TRUE(keep.IsActive());

  // Starts another engine while keep still refers to a tween of the one before. From here on the
  // test uses just the new scene's objects.
  StartEngine();
  EXPECT_FALSE(keep.IsActive());
  Transform& c = Make();
  Tween fresh = Tween::LocalMoveX(c, 1, 1);
  EXPECT_FALSE(keep == fresh);
  // A stale handle must stay without effect, even if the new tween took over the same place in the
  // manager.
  keep.Kill();
  EXPECT_TRUE(fresh.IsActive());
}

}  // namespace
