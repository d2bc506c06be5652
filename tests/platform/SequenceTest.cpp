// Timed sequences: waits on both clocks, frame yields, conditions, end of frame, stopping,
// nesting, delayed calls and the owner's lifetime.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/Sequence.h"
#include "platform/animation/SequenceRunner.h"
#include "platform/animation/Tween.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/runtime/Engine.h"
#include "support/HeadlessFixture.h"

namespace {

// Lets a test hook into the frame without a component class of its own. Both callbacks start
// empty, and calling an empty std::function throws, hence the checks before each call.
class Host : public Component {
 public:
  std::function<void()> onUpdate, onLateUpdate;
  void Update() override {
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override {
    if (onLateUpdate) onLateUpdate();
  }
};

// Sets a flag when the coroutine frame holding it is destroyed.
struct Guard {
  // Points at a flag in the test, which must outlive the coroutine frame, because the destructor
  // writes through it.
  bool* destroyed;
  ~Guard() { *destroyed = true; }
};

using Steps = std::vector<std::string>;

// Records the frame number after each kind of wait, so a test can read from the list how many
// frames each one took.
Sequence WaitChain(Steps* steps) {
  steps->push_back("begin@" + std::to_string(Time::frameCount));
  co_await Wait(0);
  steps->push_back("zero@" + std::to_string(Time::frameCount));
  co_await NextFrame();
  steps->push_back("next@" + std::to_string(Time::frameCount));
  co_await Wait(0.5f);
  steps->push_back("half@" + std::to_string(Time::frameCount));
}

// The clock is chosen when the coroutine runs. The conditional operator needs one common type, so
// both wait functions must give results that convert to it.
Sequence Waits(bool unscaled, float seconds, bool* done) {
  co_await (unscaled ? WaitUnscaled(seconds) : Wait(seconds));
  *done = true;
}

// The tick comes before the wait, so starting the sequence already records one and each later
// frame adds another. The loop has no exit: the guard's flag is set only when the frame is
// destroyed from outside.
Sequence Forever(Steps* steps, bool* destroyed) {
  Guard guard{destroyed};
  for (;;) {
    steps->push_back("tick");
    co_await NextFrame();
  }
}

Sequence Child(Steps* steps, bool* destroyed) {
  Guard guard{destroyed};
  steps->push_back("child start");
  co_await Wait(0.1f);
  steps->push_back("child end");
}

// Awaiting the child runs it in place: its steps land between the parent's own, and the parent
// goes on only once the child has finished.
Sequence Parent(Steps* steps, bool* childDestroyed) {
  steps->push_back("parent start");
  co_await Child(steps, childDestroyed);
  steps->push_back("parent after child");
  co_await NextFrame();
  steps->push_back("parent end");
}

// The condition reads the caller's flag through the pointer at each check, so the test can change
// it while the sequence waits.
Sequence WaitUntil(const bool* flag, Steps* steps) {
  co_await Until([flag] { return *flag; });
  steps->push_back("until@" + std::to_string(Time::frameCount));
}

Sequence AtEndOfFrame(Steps* steps) {
  co_await EndOfFrame();
  steps->push_back("eof@" + std::to_string(Time::frameCount));
  co_await EndOfFrame();
  steps->push_back("eof@" + std::to_string(Time::frameCount));
}

class SequenceTest : public HeadlessFixture {
 protected:
  Host& MakeHost(const std::string& name = "Host") { return scene().CreateObject(name).AddComponent<Host>(); }
};

// A sequence runs inside StartSequence up to its first wait, so "begin" carries frame 1, the frame
// that has just ended. Wait(0) still costs a frame, giving frame 2, and NextFrame gives frame 3.
TEST_F(SequenceTest, RunsToItsFirstWaitAtOnceAndZeroWaitYieldsAFrame) {
  Frames(1);
  Steps steps;
  StartSequence(WaitChain(&steps));
  EXPECT_EQ(steps, Steps{"begin@1"});
  Frames(2);
  EXPECT_EQ(steps, (Steps{"begin@1", "zero@2", "next@3"}));
  // 0.5 s at 60 frames a second: 30 frames after frame 3.
  Frames(29);
  EXPECT_EQ(steps.size(), 3u);
  Frames(1);
  EXPECT_EQ(steps.back(), "half@33");
}

TEST_F(SequenceTest, TimeScaleSlowsWaitButNotWaitUnscaled) {
  Time::timeScale = 0.5f;
  bool scaled = false, unscaled = false;
  StartSequence(Waits(false, 1.0f, &scaled));
  StartSequence(Waits(true, 1.0f, &unscaled));
  // One real second is 1.0 on the unscaled clock but only 0.5 on the scaled one. The scaled wait
  // needs the second Advance to reach 1.0.
  Advance(1.0);
  EXPECT_TRUE(unscaled);
  EXPECT_FALSE(scaled);
  Advance(1.0);
  EXPECT_TRUE(scaled);
}

TEST_F(SequenceTest, UntilContinuesAtOnceWhenTrueElseChecksEveryFrame) {
  Steps steps;
  bool flag = true;
  StartSequence(WaitUntil(&flag, &steps));
  EXPECT_EQ(steps, Steps{"until@0"});

  flag = false;
  StartSequence(WaitUntil(&flag, &steps));
  // The flag stays false in frames 1 to 3, so the list keeps the single entry of the first
  // sequence. Set before frame 4, it is seen in that frame's check.
  Frames(3);
  EXPECT_EQ(steps.size(), 1u);
  flag = true;
  Frames(1);
  EXPECT_EQ(steps.back(), "until@4");
}

TEST_F(SequenceTest, FrameOrderIsUpdateSequencesTweensLateUpdateRenderEndOfFrame) {
  Steps order;
  Host& host = MakeHost();
  host.onUpdate = [&] { order.push_back("update"); };
  host.onLateUpdate = [&] { order.push_back("late"); };
  engine->AddHook(FramePhase::Render, [&] { order.push_back("render"); });
  // A local struct gives the coroutine a plain static function that takes its data as a parameter.
  // A capturing lambda would keep its captures in the lambda object, which can be gone when the
  // coroutine resumes.
  struct Local {
    static Sequence Run(Steps* o) {
      // Without this wait "sequence" would be recorded inside StartSequence, before the frame
      // begins, and would come ahead of "update".
      co_await NextFrame();
      o->push_back("sequence");
      co_await EndOfFrame();
      o->push_back("end of frame");
    }
  };
  StartSequence(host, Local::Run(&order));
  float x = 0;
  // The tween lasts a second and so is still running after the one frame tested. It is here for
  // its update callback, which marks the place of the tween step.
  Tween::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f).OnUpdate([&] {
    if (order.size() < 8) order.push_back("tween");
  });
  Frames(1);
  EXPECT_EQ(order, (Steps{"update", "sequence", "tween", "late", "render", "end of frame"}));
}

TEST_F(SequenceTest, EndOfFrameAwaitedAtTheEndOfAFrameWaitsForTheNextOne) {
  Steps steps;
  Frames(1);
  StartSequence(AtEndOfFrame(&steps));  // between frames: the next frame's end
  Frames(1);
  EXPECT_EQ(steps, Steps{"eof@2"});
  // The second wait begins during the end of frame 2. It must not be satisfied by that same phase,
  // or both entries would read frame 2.
  Frames(1);
  EXPECT_EQ(steps, (Steps{"eof@2", "eof@3"}));
}

// Every way an owner stops being active ends its sequences for good, destroying their locals.
TEST_F(SequenceTest, EndsSilentlyWhenItsOwnerStopsBeingActive) {
  struct Case {
    const char* name;
    void (*stop)(Scene&, Host&);
    // Null for the destroyed object, because there is no host left to switch back on; the loop
    // tests for it before the call.
    void (*restore)(Host&);
  };
  const Case cases[] = {
      {"component disabled", [](Scene&, Host& h) { h.SetEnabled(false); }, [](Host& h) { h.SetEnabled(true); }},
      {"object deactivated", [](Scene&, Host& h) { h.gameObject().SetActive(false); },
       [](Host& h) { h.gameObject().SetActive(true); }},
      {"object destroyed", [](Scene& s, Host& h) { s.Destroy(h.gameObject()); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Host& host = MakeHost(c.name);
    Steps steps;
    bool destroyed = false;
    const SequenceHandle handle = StartSequence(host, Forever(&steps, &destroyed));
    // One tick at the start and one in each of these two frames make the three expected below.
    Frames(2);
    ASSERT_EQ(steps.size(), 3u);
    c.stop(scene(), host);
    if (c.restore) c.restore(host);  // coming back on does not revive it
    Frames(2);
    EXPECT_EQ(steps.size(), 3u);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(IsSequenceRunning(handle));
  }
}

// The refusal comes before the body runs: not even the first tick is recorded, the handle is
// invalid and a line is logged.
TEST_F(SequenceTest, AnInactiveOwnerCannotStartOne) {
  Host& host = MakeHost();
  host.gameObject().SetActive(false);
  Steps steps;
  bool destroyed = false;
  const SequenceHandle handle = StartSequence(host, Forever(&steps, &destroyed));
  EXPECT_FALSE(handle.valid());
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(engine->sequences()->runningCount(), 0u);
  EXPECT_TRUE(Log::Contains("Sequence not started"));
}

TEST_F(SequenceTest, StoppingFromOutsideOrFromInsideEndsIt) {
  Steps steps;
  bool destroyed = false;
  SequenceHandle handle = StartSequence(Forever(&steps, &destroyed));
  Frames(1);
  // Stopping destroys the coroutine frame during the call, and the handle passed in is cleared.
  // The two ticks are the one at the start and the one from the single frame.
  StopSequence(handle);
  EXPECT_TRUE(destroyed);
  EXPECT_FALSE(handle.valid());
  Frames(1);
  EXPECT_EQ(steps.size(), 2u);

  struct Local {
    // The sequence gets a pointer to the handle because the handle does not exist until
    // StartSequence returns. The wait in front of StopSequence leaves time for that assignment.
    static Sequence StopsItself(SequenceHandle* self, Steps* s) {
      co_await NextFrame();
      StopSequence(*self);
      s->push_back("after stop");  // still runs up to the next wait
      co_await NextFrame();
      s->push_back("never");
    }
  };
  Steps own;
  SequenceHandle self;
  self = StartSequence(Local::StopsItself(&self, &own));
  // StopSequence clears the handle it is given, so the copy is what still asks about the ended
  // sequence.
  SequenceHandle copy = self;
  Frames(3);
  EXPECT_EQ(own, Steps{"after stop"});
  EXPECT_FALSE(IsSequenceRunning(copy));
  EXPECT_EQ(engine->sequences()->runningCount(), 0u);
}

TEST_F(SequenceTest, NestedSequenceRunsAsAStepAndDiesWithItsParent) {
  Steps steps;
  bool childDestroyed = false;
  StartSequence(Parent(&steps, &childDestroyed));
  EXPECT_EQ(steps, (Steps{"parent start", "child start"}));
  // The child's 0.1 s wait ends here and the parent resumes in the same step, running on to its
  // NextFrame. That is why "parent end" needs one more frame.
  Advance(0.1);
  EXPECT_EQ(steps, (Steps{"parent start", "child start", "child end", "parent after child"}));
  EXPECT_TRUE(childDestroyed);
  Frames(1);
  EXPECT_EQ(steps.back(), "parent end");

  Steps second;
  bool secondChild = false;
  SequenceHandle h = StartSequence(Parent(&second, &secondChild));
  // Stopping the parent must destroy the waiting child's frame too, which its guard reports at
  // once. The two entries are those made before the first wait.
  StopSequence(h);  // while the child waits
  EXPECT_TRUE(secondChild);
  Advance(0.2);
  EXPECT_EQ(second.size(), 2u);
}

TEST_F(SequenceTest, WaitsForATweenToFinish) {
  struct Local {
    static Sequence Sweep(Transform* t, Steps* s) {
      Tween move = Tween::LocalMoveX(*t, 1, 0.5f);
      co_await WaitForCompletion(move);
      s->push_back("moved@" + std::to_string(Time::frameCount));
      co_await WaitForCompletion(move);  // already over: no wait
      s->push_back("again@" + std::to_string(Time::frameCount));
    }
  };
  Steps steps;
  Transform& t = scene().CreateObject("Glow").transform();
  StartSequence(Local::Sweep(&t, &steps));
  Advance(0.5);  // the tween ends in frame 30, after that frame's sequence step
  EXPECT_TRUE(steps.empty());
  Frames(1);
  EXPECT_EQ(steps, (Steps{"moved@31", "again@31"}));
}

TEST_F(SequenceTest, DelayedCallRunsOnceUnlessCancelled) {
  Host& host = MakeHost();
  int calls = 0, cancelled = 0;
  // Both calls are due at 0.6 s, so at 0.5 s neither has run and the second can still be
  // cancelled. The next 0.5 s passes the due time, and the last second shows that the call does
  // not repeat.
  InvokeAfter(host, 0.6f, [&] { ++calls; });
  SequenceHandle pending = InvokeAfter(host, 0.6f, [&] { ++cancelled; });
  Advance(0.5);
  StopSequence(pending);
  Advance(0.5);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(cancelled, 0);
  Advance(1.0);
  EXPECT_EQ(calls, 1);
}

TEST_F(SequenceTest, ANewEngineStartsWithNoSequences) {
  Steps steps;
  bool destroyed = false;
  const SequenceHandle old = StartSequence(Forever(&steps, &destroyed));
  StartEngine();  // tears the previous engine down first
  // The endless sequence could not have ended by itself, so the flag proves that the old engine
  // destroyed its frame. The old handle must not match anything in the new engine.
  EXPECT_TRUE(destroyed);
  EXPECT_FALSE(IsSequenceRunning(old));
  EXPECT_EQ(engine->sequences()->runningCount(), 0u);
}

}  // namespace
