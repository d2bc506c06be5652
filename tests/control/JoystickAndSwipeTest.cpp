#include <gtest/gtest.h>

#include <vector>

#include "ControlFixture.h"
#include "control/GameData.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "presentation/Quality_Manager.h"
#include "ui/UI_Screen_Manager.h"

namespace {
class Joystick : public ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    BuildScene();
    NewJoyStick::isJoyStickEnabled = true;
  }
  // Pointer at (x, y) with the finger down from `from`.
  void PressAndMove(Vector2 from, Vector2 to) {
    Press(from.x, from.y);
    Frames(1);
    stick().TouchDetectPressed(true);
    Drag(to.x, to.y);
    Frames(1);
  }
};

TEST_F(Joystick, HeightNormalisesTheDrag) {
  EXPECT_TRUE(Log::Contains("sscre hi1920"));
  Screen::height = 1820;
  Quality_Manager::onResolutionChanged->Invoke();  // as a quality profile that sets the resolution
  EXPECT_FLOAT_EQ(stick().dpiMultiplier, 0.5f);
  Screen::height = 910;
  Frames(1);  // a resized window is measured again too
  EXPECT_FLOAT_EQ(stick().dpiMultiplier, 1.0f);
  Screen::height = 1820;
  Frames(1);
  const struct {
    Vector2 to;
    float raw, axis;
  } cases[] = {
      {{500, 600}, 0, 0},      // held still at the press point
      {{500, 900}, 150, 1},    // 300 px up: 150 units, full deflection
      {{400, 600}, 50, 0.5f},  // 100 px left: half deflection
  };
  for (const auto& c : cases) {
    PressAndMove({500, 600}, c.to);
    EXPECT_FLOAT_EQ(stick().rawAxis.magnitude(), c.raw);
    EXPECT_FLOAT_EQ(stick().Axis.magnitude(), c.axis);
    Release(c.to.x, c.to.y);
    Frames(1);
    stick().TouchDetectPressed(false);
  }
}

TEST_F(Joystick, DisabledStickStillRelaysTouchesButKeepsItsAxesAtZero) {
  std::vector<bool> relayed;
  NewJoyStick::onTouchStarted->Add([&](bool s) { relayed.push_back(s); });
  NewJoyStick::isJoyStickEnabled = false;
  PressAndMove({500, 600}, {700, 900});
  EXPECT_EQ(stick().rawAxis, Vector2{});
  EXPECT_EQ(stick().Axis, Vector2{});
  EXPECT_TRUE(stick().isDetect);
  stick().TouchDetectPressed(false);
  EXPECT_EQ(relayed, (std::vector<bool>{true, false}));
  EXPECT_TRUE(wiper().isTouch == false);
}

TEST_F(Joystick, PointerBeyondTheWindowCountsAsTheEdge) {
  PressAndMove({540, 100}, {540, 5000});
  // 1920 − 100 px to the top edge, not 4900 px to the pointer.
  EXPECT_NEAR(stick().rawAxis.y, 1820 * stick().dpiMultiplier, 1e-3f);
  Drag(-300, 100);
  Frames(1);
  EXPECT_NEAR(stick().rawAxis.x, -540 * stick().dpiMultiplier, 1e-3f);
}

class Swipe : public ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    BuildScene();
    GameData::isStarted = true;
    swipe().swipeFactor = 100;
  }
  // The touch area's press and release, as the screen manager reports them.
  void Press(float x, float y) {
    HeadlessFixture::Press(x, y);
    UI_Screen_Manager::isTouchDetectPressed = true;
  }
  void Release(float x, float y) {
    HeadlessFixture::Release(x, y);
    UI_Screen_Manager::isTouchDetectPressed = false;
    Frames(1);
  }
  // Press at `from`, move to `to` in one frame, release there.
  void Stroke(Vector2 from, Vector2 to) {
    Press(from.x, from.y);
    Frames(1);
    Drag(to.x, to.y);
    Frames(1);
    Release(to.x, to.y);
  }
};

TEST_F(Swipe, DirectionOfATravel) {
  const struct {
    Vector3 to;
    _SWIPE_DIRECTOIN dir;
  } cases[] = {
      {{150, 0, 0}, _SWIPE_DIRECTOIN::RIGHT}, {{-150, 0, 0}, _SWIPE_DIRECTOIN::LEFT},
      {{0, 150, 0}, _SWIPE_DIRECTOIN::UP},    {{0, -150, 0}, _SWIPE_DIRECTOIN::DOWN},
      {{120, 120, 0}, _SWIPE_DIRECTOIN::UP},  {{-120, -120, 0}, _SWIPE_DIRECTOIN::DOWN},  // ties are vertical
  };
  for (const auto& c : cases) EXPECT_EQ(SwipeControl::DirectionOf({}, c.to), c.dir) << c.to.x << "," << c.to.y;
}

TEST_F(Swipe, TravelMustExceedTheSwipeFactor) {
  Stroke({300, 300}, {400, 300});  // exactly 100 px
  EXPECT_EQ(swipe().lastdir, _SWIPE_DIRECTOIN::NONE);
  EXPECT_TRUE(swipe().dirQueue.empty());
  Stroke({300, 300}, {401, 300});
  EXPECT_EQ(swipe().lastdir, _SWIPE_DIRECTOIN::RIGHT);
}

TEST_F(Swipe, RepeatBeforeTheRelaxTimerIsRefusedAndTheTimerClearsTheMemory) {
  Press(300, 300);
  Frames(1);
  Drag(300, 450);  // up
  Frames(1);
  EXPECT_EQ(swipe().lastdir, _SWIPE_DIRECTOIN::UP);
  EXPECT_FALSE(swipe().isSwipeFinished);
  // While the first swipe is in progress further ones queue; a new direction twice. Each
  // new swipe is measured from where the pointer was in the frame after the last one.
  Frames(1);
  Drag(300, 600);
  Frames(2);
  Drag(500, 600);
  Frames(1);
  EXPECT_EQ(swipe().dirQueue.size(), 4u);
  // Finishing the action refuses the queued repeat of UP and takes the oldest other one.
  swipe().SwipeFinish();
  EXPECT_EQ(swipe().lastdir, _SWIPE_DIRECTOIN::RIGHT);
  Release(500, 600);
  Advance(0.1);
  EXPECT_EQ(swipe().lastdir, _SWIPE_DIRECTOIN::NONE);
  EXPECT_TRUE(swipe().dirQueue.empty());
  EXPECT_TRUE(swipe().isSameDirAllowed);
}

TEST_F(Swipe, NothingIsMeasuredBeforePlayStarts) {
  GameData::isStarted = false;
  Stroke({300, 300}, {300, 800});
  EXPECT_EQ(swipe().lastdir, _SWIPE_DIRECTOIN::NONE);
  EXPECT_FALSE(swipe().detectTouch);
}
}  // namespace
