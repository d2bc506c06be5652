/*
 * Covers how a frame turns elapsed time into fixed steps, updates and clock values, and how events
 * deliver to their listeners. Frame time is scaled, added to an accumulator and spent in whole
 * fixed steps, with limits on how much one long frame may catch up. A counting component and the
 * class-wide clock show the result. The event tests need no engine and cover removal during a
 * raise and subscriptions that end with their owner.
 */
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "support/HeadlessFixture.h"

namespace {
// Counts both kinds of update, and checks on every fixed step that the clock reports the step
// length as its delta.
struct StepCounter : Component {
  void FixedUpdate() override {
    ++steps;
    EXPECT_TRUE(Time::inFixedTimeStep);
    EXPECT_FLOAT_EQ(Time::deltaTime, Time::fixedDeltaTime) << "inside a step the delta is the step";
  }
  void Update() override { ++updates; }
  int steps = 0;
  int updates = 0;
};

class FrameLoopTest : public HeadlessFixture {};
}  // namespace

TEST_F(FrameLoopTest, FixedStepsFollowTheAccumulatorForEachStepLength) {
  struct Case {
    float step;
    float timeScale;
    int expectedSteps;  // over one second of 60 frames
  };
  // The expected count is the whole steps that fit in the scaled second: 1 / 0.017 = 58.8 gives
  // 58, 1 / 0.0085 = 117.6 gives 117, and half speed gives 0.5 / 0.02 = 25. A time scale of 0
  // gives no steps, yet updates still run.
  const Case cases[] = {{1.0f / 60, 1, 60}, {0.02f, 1, 50},    {0.01f, 1, 100}, {0.017f, 1, 58},
                        {0.0085f, 1, 117},  {0.02f, 0.5f, 25}, {0.02f, 0, 0}};
  for (const Case& c : cases) {
    // Starts over for each case, so that time left from the previous step length cannot add a
    // step.
    StartEngine();
    Time::fixedDeltaTime = c.step;
    Time::timeScale = c.timeScale;
    auto& counter = scene().CreateObject("counter").AddComponent<StepCounter>();
    EXPECT_EQ(Advance(1.0), 60);
    EXPECT_EQ(counter.steps, c.expectedSteps) << "step " << c.step << " scale " << c.timeScale;
    EXPECT_EQ(counter.updates, 60);
  }
}

TEST_F(FrameLoopTest, ClockValuesAdvancePerFrame) {
  // Half speed over 120 frames of 1/60 s gives 2 s unscaled and 1 s of game time.
  Time::timeScale = 0.5f;
  Advance(2.0);
  EXPECT_EQ(Time::frameCount, 120);
  EXPECT_NEAR(Time::unscaledTime, 2.0, 1e-9);
  EXPECT_NEAR(Time::time, 1.0, 1e-6);
  EXPECT_FLOAT_EQ(Time::deltaTime, 0.5f / 60);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 1.0f / 60);
  EXPECT_NEAR(Time::smoothDeltaTime, 0.5f / 60, 1e-6);
}

TEST_F(FrameLoopTest, StepLengthChangesAtRunTime) {
  auto& counter = scene().CreateObject("counter").AddComponent<StepCounter>();
  Time::fixedDeltaTime = 0.02f;
  Advance(1.0);
  Time::fixedDeltaTime = 0.01f;
  Advance(1.0);
  // One second gives 50 steps and the next 100; the tolerance of one allows for time left over
  // when the length changes.
  EXPECT_NEAR(counter.steps, 150, 1);
}

TEST_F(FrameLoopTest, LongFramesCapGameTimeAndCatchUpButNotUnscaledTime) {
  auto& counter = scene().CreateObject("counter").AddComponent<StepCounter>();
  struct Case {
    float fixedStep, timeScale;
    double frame, gameTime;
    int steps;
  };
  // Long frames run at most five steps; a long step is capped by maximumDeltaTime instead.
  const Case cases[] = {{1.0f / 60, 1, 2.0, 5.0 / 60, 5},
                        {1.0f / 60, 1, 0.05, 0.05, 3},
                        {1.0f / 60, 2, 0.05, 5.0 / 60, 5},
                        {0.2f, 1, 2.0, 1.0 / 3, 1}};
  // In the third case 0.05 s at double speed asks for six steps of 1/60 s, but five are run and
  // game time stops at 5/60. In the last, 2 s is cut to 1/3 s, which holds one step of 0.2 s.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    Time::fixedDeltaTime = c.fixedStep;
    Time::timeScale = c.timeScale;
    // The cases share one engine, so each is measured as a difference from the values before its
    // frame.
    const double unscaled0 = Time::unscaledTime, time0 = Time::time;
    const int steps0 = counter.steps;
    engine->Frame(c.frame);
    EXPECT_NEAR(Time::unscaledTime - unscaled0, c.frame, 1e-9);
    EXPECT_NEAR(Time::time - time0, c.gameTime, 1e-6);
    EXPECT_EQ(counter.steps - steps0, c.steps);
    EXPECT_EQ(engine->fixedStepsLastFrame(), c.steps);
  }
}

TEST_F(FrameLoopTest, HooksRunInFrameOrder) {
  std::vector<std::string> order;
  struct Probe : Component {
    std::vector<std::string>* out = nullptr;
    void Update() override { out->push_back("Update"); }
    void LateUpdate() override { out->push_back("LateUpdate"); }
    void FixedUpdate() override { out->push_back("FixedUpdate"); }
  };
  scene().CreateObject("probe").AddComponent<Probe>().out = &order;
  const std::pair<FramePhase, const char*> phases[] = {
      {FramePhase::Input, "Input"},   {FramePhase::PhysicsStep, "Physics"}, {FramePhase::Sequences, "Sequences"},
      {FramePhase::Tweens, "Tweens"}, {FramePhase::Render, "Render"},       {FramePhase::EndOfFrame, "EndOfFrame"}};
  for (auto [phase, name] : phases) engine->AddHook(phase, [&order, n = std::string(name)] { order.push_back(n); });
  // The step is as long as the frame, so FixedUpdate and Physics each appear exactly once.
  Time::fixedDeltaTime = 1.0f / 60;
  engine->Step();
  const std::vector<std::string> expected = {"Input",  "FixedUpdate", "Physics", "Update",    "Sequences",
                                             "Tweens", "LateUpdate",  "Render",  "EndOfFrame"};
  EXPECT_EQ(order, expected);
}

TEST(EventTest, MulticastAddRemoveAndRaiseWithoutListeners) {
  Event<bool> onTouch;
  onTouch.Invoke(true);  // nobody listening: nothing happens
  int downs = 0, ups = 0;
  const auto a = onTouch.Add([&](bool down) { down ? ++downs : ++ups; });
  // Declared before the listener that captures it by reference; the token is assigned by the time
  // the event is first raised.
  Event<bool>::Token b = 0;
  b = onTouch.Add([&](bool) { onTouch.Remove(b); });  // removing itself while raised is safe
  onTouch(true);
  onTouch(false);
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1);
  // The second listener removed itself during the first raise, and only the counting one is left.
  EXPECT_EQ(onTouch.listenerCount(), 1u);
  onTouch.Remove(a);
  onTouch(true);
  EXPECT_EQ(downs, 1);
}

TEST(EventTest, ASubscriptionListensUntilItGoes) {
  Event<> loaded;
  int calls = 0;
  Event<>::Subscription kept;
  {
    Event<>::Subscription first = loaded.Subscribe([&] { ++calls; });
    loaded();
    // The old owner goes out of scope just after this and must not take the listener with it, so
    // the call below still counts.
    kept = std::move(first);  // the listener moves with its subscription
  }
  loaded();
  EXPECT_EQ(calls, 2);
  // Assigning an empty subscription ends the one held before.
  kept = Event<>::Subscription{};
  loaded();
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(loaded.listenerCount(), 0u);
}
