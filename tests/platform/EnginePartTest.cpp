#include <gtest/gtest.h>

#include "platform/core/EnginePart.h"
#include "platform/core/Event.h"
#include "platform/core/Log.h"
#include "platform/core/StateField.h"
#include "platform/runtime/Engine.h"

namespace {
struct ProbeState : EnginePart<ProbeState> {
  int32_t counter = 3;
  Event<> changed;
};
constexpr StateField<&ProbeState::counter> counter{};
constexpr StateField<&ProbeState::changed> changed{};

// Reads the part while the scene goes, as a manager's destructor may.
struct ReadsOnTheWayOut : Component {
  int32_t* seen = nullptr;
  ~ReadsOnTheWayOut() override { *seen = counter; }
};
}  // namespace

// A part the engine does not know is made at first use, read by every facade of the running
// engine, still there while the scene goes, and made afresh by the next engine.
TEST(EnginePart, EachEngineHasItsOwnFromTheDefaultsAndKeepsItUntilTheSceneIsGone) {
  int32_t seenByTheScene = 0;
  Event<>::Subscription outlivesItsEvent;
  {
    Engine first(EngineOptions{.openSettings = false});
    EXPECT_EQ(counter, 3);
    counter += 4;
    EXPECT_EQ(ProbeState::Get().counter, 7);
    first.scene().CreateObject("Probe").AddComponent<ReadsOnTheWayOut>().seen = &seenByTheScene;
    outlivesItsEvent = changed->Subscribe([] {});
  }
  EXPECT_EQ(seenByTheScene, 7);
  EXPECT_EQ(ProbeState::Current(), nullptr);
  outlivesItsEvent.Reset();  // its event is gone: nothing to remove
  Engine second(EngineOptions{.openSettings = false});
  EXPECT_EQ(counter, 3);
  EXPECT_EQ(changed->listenerCount(), 0u);
}

TEST(EnginePart, UsingOneWithNoEngineIsALoudError) {
  Log::SetEcho(false);
#ifdef NDEBUG
  counter = 9;
  EXPECT_TRUE(Log::Contains("Engine state used with no engine running"));
  Engine engine(EngineOptions{.openSettings = false});
  EXPECT_EQ(counter, 3);
#else
  EXPECT_DEATH(counter = 9, "make an Engine first");
#endif
}
