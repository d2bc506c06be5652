/*
 * Runs the shipped scene in a headless engine to check when the tutorial overlay opens, what
 * closes it, when it counts as completed and how long its hand gestures last. Some tests play
 * through touches and the virtual clock; others set fields on the live singletons and call the
 * method under test directly. A test may build the game a second time over the same data folder,
 * so the accessors look up the singletons and scene objects afresh on each call instead of keeping
 * pointers into an engine that has ended.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "control/GameData.h"
#include "flow/FillProgress.h"
#include "flow/PlayerController.h"
#include "level/Level_Creator.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "scene/GameScene.h"
#include "support/HeadlessFixture.h"
#include "tutorial/Tutorial_Manager.h"
#include "tutorial/hold_Gesture_Sequence.h"
#include "tutorial/idle_SMachine.h"
#include "ui/UI_Screen_Manager.h"

namespace {
using GESTURETYPE = hold_Gesture_Sequence::GESTURETYPE;
using _WORLDTYPE = Level_Creator::_WORLDTYPE;

constexpr const char* kOverlay = "Canvas/Tutorial";
// Lies beneath the overlay, so switching the overlay off or on takes the gesture with it.
constexpr const char* kGesture = "Canvas/Tutorial/Drag/Gesture";

// The shipped scene, one second after start, on the level the stored progress reached.
class Tutorial : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    Build();
  }
  // Starts the game again on the same data folder, as a player relaunching it.
  void Build() {
    // Replaces the engine that the base SetUp started, which has no scene in it yet. On later
    // calls the stored progress is all that carries over.
    StartEngine();
    GameScene::Build(scene());
    Advance(1);
  }
  Tutorial_Manager& tutorial() { return *Tutorial_Manager::instance; }
  Level_Creator& lc() { return *Level_Creator::instance; }
  FillProgress& fill() { return *FillProgress::instance; }
  bool OverlayOn() { return scene().Find(kOverlay)->activeSelf(); }
  hold_Gesture_Sequence& gesture() { return *scene().Find(kGesture)->GetComponent<hold_Gesture_Sequence>(); }

  // Reports the touch straight to the screen manager and leaves it held, so a test that presses
  // again must first send false. It hides the fixture's Press(x, y), which is why Tap names the
  // base class.
  void Press() { UI_Screen_Manager::instance->OnTouchDetect(true), Frames(1); }
  // A frame runs between the press and the release, so the game meets them in separate frames.
  void Tap() {
    HeadlessFixture::Press(540, 960);
    Frames(1);
    Release(540, 960);
    Frames(1);
  }
  // Plays the level on screen to its end: every hole filled, the picture broken by taps.
  void ClearLevel() {
    Tap();
    ASSERT_TRUE(GameData::isStarted);
    // Drives the counter directly, one call for each required hole, so no shots need to be aimed.
    for (int i = 0; i < lc().board.requireCounter; ++i) fill().UpdatePaintedCounter(1);
    Advance(1.1);
    // Ten taps at most, so a picture that never breaks fails the assertion below instead of
    // looping forever.
    for (int tap = 0; tap < 10 && fill().isBreakMode; ++tap) {
      Tap();
      Advance(0.2);
    }
    ASSERT_FALSE(fill().isBreakMode);
    Advance(4.7);  // the cleared banner's hold
    ASSERT_TRUE(fill().isBreakFinished);
  }
};

TEST_F(Tutorial, AFreshInstallShowsTheHoldGestureOnLevelOneUntilPlayStarts) {
  ASSERT_EQ(lc().worldCurrentLevel, 1);
  EXPECT_TRUE(OverlayOn());
  EXPECT_EQ(tutorial().LBL_instruction->text, "HOLD TO SPEED UP");
  EXPECT_FALSE(scene().Find("Canvas/MainMenu/TapToPlay")->activeSelf()) << "the overlay stands in for it";
  EXPECT_EQ(gesture().type, GESTURETYPE::HOLD);
  EXPECT_TRUE(gesture().mySequence.IsPlaying());
  // The hand drags to one side and back, the hint of its direction alone showing.
  const int hints = tutorial().leftSwipe->activeSelf() + tutorial().rightSwipe->activeSelf() +
                    tutorial().upSwipe->activeSelf() + tutorial().downSwipe->activeSelf();
  // Each activeSelf adds 0 or 1, so a sum of 1 means one hint is on and three are off, whichever
  // direction was drawn.
  EXPECT_EQ(hints, 1);
  EXPECT_FALSE(tutorial().isTutorialDone);
}

// Whichever gesture the hand teaches, the press that starts level 1 closes the overlay one
// second later, and the hand's loop goes back to its start with it.
TEST_F(Tutorial, ThePressThatStartsLevelOneClosesEachGestureASecondLater) {
  GameObject& pressed = scene().CreateObject("Pressed", &scene().Find(kGesture)->transform());
  // The test supplies the two objects itself: the hand as the first and a bare sibling as the
  // second.
  gesture().spr1 = gesture().handObject;
  gesture().spr2 = &pressed;
  for (GESTURETYPE type : {GESTURETYPE::TAP, GESTURETYPE::HOLD, GESTURETYPE::TAP_FIXED}) {
    SCOPED_TRACE(hold_Gesture_Sequence::GestureTypeNames()[static_cast<size_t>(type)]);
    // The type is changed while the overlay is off; switching it on again starts the gesture with
    // the new type.
    scene().Find(kOverlay)->SetActive(false);
    gesture().type = type;
    scene().Find(kOverlay)->SetActive(true);
    // The previous pass has already started play, so the game is put back to waiting for its first
    // press.
    GameData::isStarted = false;
    PlayerController::instance->isReadyToStart = true;
    Advance(1.5);  // the hand is pressed down by now
    ASSERT_TRUE(gesture().mySequence.IsPlaying());

    Press();
    Advance(0.9);
    // Together the two checks bracket the delay: still open 0.9 s after the press, gone by 1.4 s.
    EXPECT_TRUE(OverlayOn());
    Advance(0.5);  // the close and its fade
    EXPECT_FALSE(OverlayOn());
    EXPECT_FALSE(gesture().mySequence.IsPlaying());
    if (type != GESTURETYPE::TAP_FIXED) {
      EXPECT_NEAR(gesture().handObject->transform().localEulerAngles().z, 0, 0.01) << "rewound to upright";
    }
    EXPECT_TRUE(scene().Find("Canvas/MainMenu/TapToPlay")->activeSelf());
    // Lets go of the touch that Press left held, before the next pass presses again.
    UI_Screen_Manager::instance->OnTouchDetect(false);
    Frames(1);
  }
  EXPECT_FALSE(tutorial().isTutorialDone) << "closing is not completing";
}

TEST_F(Tutorial, ClearingLevelOneCompletesItForGood) {
  ClearLevel();
  EXPECT_TRUE(tutorial().isTutorialDone);
  EXPECT_EQ(StoredSettings::GetInt("isTutorialDone", 0), 1);

  // Relaunched, the player is on level 2; even level 1 played again from the level select
  // keeps the overlay closed.
  Build();
  // This is a new engine, so the flag can only have come from the data folder.
  EXPECT_TRUE(tutorial().isTutorialDone);
  EXPECT_FALSE(OverlayOn());
  lc().CreateLevel(1);
  PlayerController::instance->ApplyTutorial_Gesture();
  EXPECT_FALSE(OverlayOn());
}

// Only level 1 of the NORMAL world teaches, and only until completed.
TEST_F(Tutorial, TheOverlayOpensOnTheTutorialLevelAlone) {
  // The first row meets all the conditions for showing the overlay, and each of the others breaks
  // exactly one: the level, the world, or not being done yet.
  struct Case {
    _WORLDTYPE world;
    int level;
    bool done;
    bool shown;
  };
  for (const Case& c : {Case{_WORLDTYPE::NORMAL, 1, false, true}, Case{_WORLDTYPE::NORMAL, 2, false, false},
                        Case{_WORLDTYPE::CHRISTMAS, 1, false, false}, Case{_WORLDTYPE::NORMAL, 1, true, false}}) {
    SCOPED_TRACE(LevelCatalogue::WorldName(c.world) + " level " + std::to_string(c.level) + (c.done ? " done" : ""));
    // Closed before each row, so an open overlay comes from the call below and not from the row
    // before.
    scene().Find(kOverlay)->SetActive(false);
    lc().worldtype = c.world;
    lc().worldCurrentLevel = c.level;
    tutorial().isTutorialDone = c.done;
    PlayerController::instance->ApplyTutorial_Gesture();
    EXPECT_EQ(OverlayOn(), c.shown);
  }
}

TEST_F(Tutorial, PlayStartedOnAnotherWorldFromTheLevelSelectStillClosesTheOverlay) {
  ASSERT_TRUE(OverlayOn());
  // Click returns an empty string on success and otherwise the reason, which a failed comparison
  // then prints.
  ASSERT_EQ(Click("Canvas/MainMenu/MenuButtons/Levels"), "");
  Advance(1);
  ASSERT_EQ(Click("Canvas/LevelSelect/Panel/Christmas/Content/1"), "");
  Advance(1);
  // Makes sure the world really changed; otherwise the press below would only repeat the ordinary
  // level 1 case.
  ASSERT_EQ(lc().worldtype, _WORLDTYPE::CHRISTMAS);
  Press();
  Advance(1.5);
  EXPECT_FALSE(OverlayOn());
}

TEST_F(Tutorial, AnUnfinishedTutorialStaysHiddenOnALaterLevelAfterARelaunch) {
  // Moves on without ClearLevel, which would complete the tutorial. WriteData then stores the new
  // level for the relaunch to read.
  lc().IncrementLevel(1);
  lc().WriteData();
  Build();
  ASSERT_EQ(lc().worldCurrentLevel, 2);
  Advance(1);
  EXPECT_FALSE(OverlayOn()) << "nothing would close it there";
  EXPECT_TRUE(scene().Find("Canvas/MainMenu/TapToPlay")->activeSelf());
}

TEST_F(Tutorial, WithTheSwitchOffNoOperationChangesTheOverlay) {
  tutorial().IS_FEATURE_ENABLED = false;
  scene().Find(kOverlay)->SetActive(false);
  // A marker text: with the overlay closed and this in place, any operation that ignored the
  // switch would show.
  tutorial().LBL_instruction->SetText("unchanged");
  tutorial().make_Spin_Text();
  tutorial().make_Speed_up_Text();
  tutorial().hide_spin_text();
  tutorial().EnableSwipe(_SWIPE_DIRECTOIN::UP);
  tutorial().finish_Tutorial();
  EXPECT_FALSE(OverlayOn());
  EXPECT_FALSE(tutorial().isTutorialActive);
  EXPECT_FALSE(tutorial().upSwipe->activeSelf());
  EXPECT_EQ(tutorial().LBL_instruction->text, "unchanged");
  EXPECT_FALSE(tutorial().isTutorialDone);
  // Asks for the key itself, because GetInt with a default of 0 could not tell a stored 0 from
  // nothing stored.
  EXPECT_FALSE(StoredSettings::HasKey("isTutorialDone"));
}

TEST_F(Tutorial, FlipInstructionOpensTheOverlayWithItsBackground) {
  scene().Find(kOverlay)->SetActive(false);
  tutorial().make_Spin_Text();
  EXPECT_TRUE(OverlayOn());
  EXPECT_TRUE(tutorial().isTutorialActive);
  EXPECT_EQ(tutorial().LBL_instruction->text, "HOLD TO FLIP");
  Advance(0.5);
  EXPECT_NEAR(scene().Find("Canvas/Tutorial/Bg")->GetComponent<Image>()->color.a, 0.35, 0.01);
  tutorial().hide_spin_text();
  EXPECT_EQ(tutorial().LBL_instruction->text, "");
  tutorial().EnableSwipe(_SWIPE_DIRECTOIN::DOWN);
  EXPECT_TRUE(tutorial().downSwipe->activeSelf());
  tutorial().ResetSwipeObject();
  EXPECT_FALSE(tutorial().downSwipe->activeSelf());
}

// One loop of each gesture, in seconds: every duration scales with sequenceSpeed; the tap in
// place also stretches its press by the game's time scale.
TEST_F(Tutorial, GestureLoopLengths) {
  GameObject& pressed = scene().CreateObject("Pressed", &scene().Find(kGesture)->transform());
  gesture().spr1 = gesture().handObject;
  gesture().spr2 = &pressed;
  // A larger sequenceSpeed makes the loop longer: HOLD takes 5 s at 1 and 10 s at 2. The TAP_FIXED
  // rows fit 0.3 + 2 / timeScale, which gives 2.3 s at 1 and 4.3 s at 0.5. A time scale of 0
  // cannot be divided by and gives the same length as 1.
  struct Case {
    GESTURETYPE type;
    float speed, timeScale;
    double seconds;
  };
  for (const Case& c : {Case{GESTURETYPE::TAP, 1, 1, 2.62}, Case{GESTURETYPE::HOLD, 1, 1, 5.0},
                        Case{GESTURETYPE::HOLD, 2, 1, 10.0}, Case{GESTURETYPE::TAP_FIXED, 1, 1, 2.3},
                        Case{GESTURETYPE::TAP_FIXED, 1, 0.5f, 4.3}, Case{GESTURETYPE::TAP_FIXED, 1, 0, 2.3}}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " speed " + std::to_string(c.speed) + " time scale " +
                 std::to_string(c.timeScale));
    gesture().type = c.type;
    gesture().sequenceSpeed = c.speed;
    Time::timeScale = c.timeScale;
    // Called after the type, speed and time scale are set, so that the new sequence is built from
    // them.
    gesture().Make_Sequence();
    EXPECT_NEAR(gesture().mySequence.Duration(false), c.seconds, 1e-3);
  }
}

TEST_F(Tutorial, TheGestureLoopsOnUnscaledTime) {
  Time::timeScale = 0;
  gesture().Make_Sequence();
  // Keeps a handle to the first sequence, since the gesture's own member will refer to another one
  // by the time of the checks.
  const TweenSequence first = gesture().mySequence;
  Advance(5.5);  // one HOLD loop is 5 s
  EXPECT_FALSE(first.IsActive());
  EXPECT_TRUE(gesture().mySequence.IsPlaying());
  // The loop is a new sequence each time, not a rewind: the first has ended after 5 s, and its
  // successor is 5.5 - 5 = 0.5 s in. The tolerance leaves room for whole frames.
  EXPECT_NEAR(gesture().mySequence.Elapsed(false), 0.5, 0.05);
}

TEST_F(Tutorial, EachIdleEntryPicksOneOfTheSevenVariants) {
  auto& animator = scene().CreateObject("Character").AddComponent<Animator>();
  animator.AddBehaviour<idle_SMachine>();
  std::set<int> seen;
  // If the seven variants are equally likely, the chance that a given one is missed 200 times,
  // (6/7)^200, is far below one in a billion. The fixture also seeds the generator, so runs
  // repeat.
  for (int i = 0; i < 200; ++i) {
    animator.EnterStateMachine();
    const int v = animator.GetInteger("idleRandom");
    // The range check is what lets a set of seven distinct values mean that each of 0 to 6 came
    // up.
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 6);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 7u);
}
}  // namespace
