// Tween sequences: placement with append, join, insert and intervals, callbacks on the
// timeline, loops, delays, kill and delayed calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/TweenSequence.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "support/HeadlessFixture.h"

namespace {

constexpr float kSequenceEps = 1e-4f;

// Objects get numbered names, so several can be made in one test. Time moves in frames of 1/60 s,
// which is why callbacks at 0.25 s and 1.5 s are expected in frames 15 and 90.
class TweenSequenceTest : public HeadlessFixture {
 protected:
  Transform& Make() { return scene().CreateObject("Cube" + std::to_string(++made)).transform(); }
  int made = 0;
};

// a: 0..0.5, b joined with a: 0..0.25, interval 0.5..1.0, c: 1.0..1.5, callbacks at 0.25
// and at the end (1.5).
TEST_F(TweenSequenceTest, AppendJoinIntervalAndCallbacksLandOnTheirTimes) {
  Transform& a = Make();
  Transform& b = Make();
  Transform& c = Make();
  std::vector<std::string> calls;
  TweenSequence s = TweenSequence::Create();
  s.Append(Tween::LocalMoveX(a, 1, 0.5f).SetEase(Ease::Linear))
      .Join(Tween::LocalMoveX(b, 1, 0.25f).SetEase(Ease::Linear))
      .AppendInterval(0.5f)
      .Append(Tween::LocalMoveX(c, 1, 0.5f).SetEase(Ease::Linear).SetRelative())
      .InsertCallback(0.25f, [&] { calls.push_back("quarter@" + std::to_string(Time::frameCount)); })
      .AppendCallback([&] { calls.push_back("end@" + std::to_string(Time::frameCount)); });
  bool complete = false;
  s.OnComplete([&] { complete = true; });
  EXPECT_NEAR(s.Duration(), 1.5f, kSequenceEps);

  Advance(0.25);
  EXPECT_NEAR(a.localPosition().x, 0.5f, kSequenceEps);
  EXPECT_EQ(b.localPosition().x, 1);
  EXPECT_EQ(calls, std::vector<std::string>{"quarter@15"});
  Advance(0.25);
  EXPECT_EQ(a.localPosition().x, 1);

  // 0.9 s in total, still inside the interval, so c has not started.
  Advance(0.4);
  EXPECT_EQ(c.localPosition().x, 0);
  c.SetLocalPosition({10, 0, 0});  // c reads its start when the timeline reaches it
  Advance(0.35);
  // At 1.25 s c is half way through its relative move of 1, counted from the 10 it was just given.
  EXPECT_NEAR(c.localPosition().x, 10.5f, 1e-3f);
  EXPECT_FALSE(complete);
  Advance(0.25);
  EXPECT_EQ(c.localPosition().x, 11);
  EXPECT_TRUE(complete);
  EXPECT_EQ(calls, (std::vector<std::string>{"quarter@15", "end@90"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequenceTest, InsertAndDelaysPlaceTweensOnTheTimeline) {
  Transform& a = Make();
  Transform& b = Make();
  TweenSequence s = TweenSequence::Create();
  // Before the interval is prepended, a runs 0.5..1.0 and b, held back by its own delay,
  // 0.25..0.75. The interval then shifts both by 0.25.
  s.Insert(0.5f, Tween::LocalMoveX(a, 1, 0.5f).SetEase(Ease::Linear))
      .Insert(0, Tween::LocalMoveX(b, 1, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f))
      .PrependInterval(0.25f);
  s.SetDelay(0.5f);
  // The sequence's own delay is not part of its duration, so 1.25 is simply the end of a. The
  // whole run takes 1.75 s.
  EXPECT_NEAR(s.Duration(), 1.25f, kSequenceEps);
  Advance(1.25);  // 0.75 into the timeline: b (0.5..1.0) half way, a (0.75..1.25) at its start
  EXPECT_NEAR(b.localPosition().x, 0.5f, kSequenceEps);
  EXPECT_NEAR(a.localPosition().x, 0, kSequenceEps);
  Advance(0.25);
  EXPECT_NEAR(a.localPosition().x, 0.5f, kSequenceEps);
  EXPECT_TRUE(s.IsActive());
  Advance(0.25);
  EXPECT_EQ(a.localPosition().x, 1);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequenceTest, LoopsReplayTheTimeline) {
  Transform& t = Make();
  int zeroCalls = 0, steps = 0;
  TweenSequence restart = TweenSequence::Create();
  restart.AppendCallback([&] { ++zeroCalls; }).Append(Tween::LocalMoveX(t, 1, 0.5f).SetEase(Ease::Linear));
  restart.SetLoops(2).OnStepComplete([&] { ++steps; });
  Advance(0.75);
  EXPECT_NEAR(t.localPosition().x, 0.5f, kSequenceEps);  // back from the start in the second loop
  // A callback at time 0 has to run again when the timeline wraps round, not just at the first
  // start.
  EXPECT_EQ(zeroCalls, 2);
  Advance(0.25);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(t.localPosition().x, 1);

  Transform& y = Make();
  TweenSequence yoyo = TweenSequence::Create();
  yoyo.Append(Tween::LocalMoveX(y, 1, 0.5f).SetEase(Ease::Linear)).SetLoops(2, LoopType::Yoyo);
  Advance(0.75);
  EXPECT_NEAR(y.localPosition().x, 0.5f, kSequenceEps);
  Advance(0.25);
  // At 0.75 s both loop types read 0.5, so the end tells them apart: Restart finishes on 1, Yoyo
  // back on 0.
  EXPECT_EQ(y.localPosition().x, 0);
  EXPECT_FALSE(yoyo.IsActive());
}

TEST_F(TweenSequenceTest, KillWithCompleteFinishesEveryTweenInside) {
  Transform& a = Make();
  Transform& b = Make();
  int completes = 0, innerCompletes = 0;
  TweenSequence s = TweenSequence::Create();
  s.Append(Tween::LocalMoveX(a, 1, 0.5f)).Append(Tween::Scale(b, 3, 0.5f).OnComplete([&] { ++innerCompletes; }));
  s.OnComplete([&] { ++completes; });
  Advance(0.25);
  // At 0.25 s the scale tween, placed at 0.5..1.0, has not begun. It must still reach its end
  // value and run its own OnComplete.
  s.Kill(true);
  EXPECT_EQ(a.localPosition().x, 1);
  EXPECT_EQ(b.localScale(), (Vector3{3, 3, 3}));
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(innerCompletes, 1);
  EXPECT_EQ(Tween::ActiveCount(), 0);

  Transform& c = Make();
  TweenSequence plain = TweenSequence::Create();
  plain.Append(Tween::LocalMoveX(c, 1, 1).SetEase(Ease::Linear));
  Advance(0.5);
  plain.Kill();
  // A further second shows that a plain kill leaves c where it was, half way.
  Advance(1);
  EXPECT_NEAR(c.localPosition().x, 0.5f, kSequenceEps);
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenSequenceTest, AStartedSequenceOrAnAddedTweenCannotBeChanged) {
  Transform& a = Make();
  Tween inner = Tween::LocalMoveX(a, 1, 0.5f);
  TweenSequence s = TweenSequence::Create();
  s.Append(inner).SetLoops(1);
  TweenSequence other = TweenSequence::Create();
  other.Append(inner);  // already inside s
  // The refused tween adds no time, so the other sequence stays empty.
  EXPECT_NEAR(other.Duration(), 0, kSequenceEps);
  inner.Kill();  // controlled through its sequence only
  EXPECT_TRUE(inner.IsActive());
  // One frame starts s. From then on an append is refused, and the duration stays 0.5 where it
  // would have grown to 1.
  Frames(1);
  s.Append(Tween::LocalMoveY(a, 1, 0.5f));
  EXPECT_NEAR(s.Duration(), 0.5f, kSequenceEps);
  EXPECT_TRUE(Log::Contains("Tween sequence"));
}

// A timeline tied to a component ends with it: no callback runs on a destroyed owner.
TEST_F(TweenSequenceTest, ASequenceTiedToAComponentEndsWithIt) {
  // This transform belongs to another object and outlives the owner, so only SetTarget can end the
  // sequence.
  Transform& t = Make();
  struct Owner : Component {
    int calls = 0;
  };
  Owner& owner = scene().CreateObject("Owner").AddComponent<Owner>();
  // Points into the component, so a callback that used it after the destroy would write to a dead
  // object.
  int* calls = &owner.calls;
  int afterDestroy = 0;
  TweenSequence s = TweenSequence::Create();
  s.Append(Tween::LocalMoveX(t, 1, 0.5f))
      .AppendCallback([calls] { ++*calls; })
      .Append(Tween::LocalMoveX(t, 2, 0.5f))
      .AppendCallback([&afterDestroy] { ++afterDestroy; });
  s.SetTarget(owner);
  Tween call = Tween::DelayedCall(0.75f, [&afterDestroy] { ++afterDestroy; }).SetTarget(owner);
  // 0.6 s lies after the first callback at 0.5, and before the delayed call at 0.75 and the second
  // callback at 1.0. Neither of those two may run once the owner is destroyed.
  Advance(0.6);
  EXPECT_EQ(owner.calls, 1);
  scene().Destroy(owner);
  Advance(1);
  EXPECT_EQ(afterDestroy, 0);
  EXPECT_FALSE(s.IsActive());
  EXPECT_FALSE(call.IsActive());
}

TEST_F(TweenSequenceTest, DelayedCallFollowsItsClock) {
  int game = 0, real = 0;
  Tween::DelayedCall(1, [&] { ++game; });
  Tween::DelayedCall(
      1, [&] { ++real; }, true);
  // One real second now counts as half a game second. The call made with true ignores the scale
  // and fires after the first Advance, the other after the second.
  Time::timeScale = 0.5f;
  Advance(1);
  EXPECT_EQ(game, 0);
  EXPECT_EQ(real, 1);
  Advance(1);
  EXPECT_EQ(game, 1);
}

}  // namespace
