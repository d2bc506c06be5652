#pragma once
// Fill progress and level completion: counts the holes the loose cubes fill, eases the
// progress bar towards the filled share, makes the last open holes flash, and when the count
// reaches the board's holes runs the completion sequence: the picture's show, the tap-to-break
// window, the celebration and the level advance. The win fires once per board, on the fill
// that makes the count equal the holes; later fills and extra taps change nothing.
//
// This is the fill half of the player's flow controller. What belongs to the rest of the game
// (steering, the reward screen, analytics, unlocks, prompts, the next level) is reached
// through `links`, which the flow controller fills in when it is wired up; an empty link is
// skipped. Fields are exposed under the flow controller's name ("PlayerController.…").
//
//   UpdatePaintedCounter  a loose cube reached a hole
//   BreakTap              a press while the break window is open
//   CelebrationTap        a press while the cleared banner holds: moves on to the reward
//   ResetVariables        a new board: counters and flags back to the start
#include <cstdint>
#include <functional>

#include "flow/FlowState.h"
#include "platform/animation/Sequence.h"
#include "platform/animation/Tween.h"
#include "platform/core/ObjectHandle.h"
#include "platform/core/SceneSingleton.h"
#include "platform/core/StateField.h"
#include "platform/math/Color.h"

class FillProgress : public SceneSingleton<FillProgress> {
 public:
  // The parts of the completion sequence that other subsystems own.
  struct Links {
    std::function<void()> DirectNewLevel;          // the capture build's level hop
    std::function<void()> StopSteering;            // joystick reset and switched off
    std::function<void()> CrossPromoReady;         // the cross-promotion told a level was won
    std::function<void()> GameplayEnded;           // ads pacing told play ended
    std::function<void(int level)> ReportCleared;  // analytics and leaderboard
    std::function<void(int level)> ShowReward;     // the level-end reward screen
    std::function<void()> CheckForUnlock;          // characters unlocked by the new level
    std::function<void()> RegisterForNotif;        // the notification permission prompt
    // The rating prompts: true on the play counts that offer them (both services), false after.
    std::function<void(bool offer)> CheckForRating;
    std::function<void()> NextLevel_Click;   // a skipped level goes straight on
    std::function<void()> CloseBreakWindow;  // the break window's close animation
  };

  // Class-wide, as the flow controller keeps them.
  static constexpr StateField<&FlowState::isMagnetism> isMagnetism{};
  static constexpr StateField<&FlowState::isDirectNewLevel> isDirectNewLevel{};

  int32_t PaintedCounter = 0;
  float levelPercentage = 0;
  float display_levelPercentage = 0;
  float hapicTimerWindow = 0.02f;  // at most one fill haptic in this many seconds
  float lastHapticTime = -1;
  bool isLevelFinished = false;
  bool isBreakMode = false;
  bool isBreakTapReady = false;
  bool isBreakFinished = false;
  Color flashColor{1, 0.85f, 0.2f, 1};  // the open holes flash between black and this
  Tween dt_movingCube;                  // the loose cubes' highlight loop
  Tween dt_emptyCubeFlash;              // the open holes' flash loop

  // Scene objects; none is required.
  ObjectHandle win_Fireworks;   // with a ParticleSystem
  ComponentHandle clearedText;  // Label
  ComponentHandle lbl_Level;    // Label
  ObjectHandle progressBar;     // the play HUD's bar
  ObjectHandle skipBtn;
  ObjectHandle breakTapAnimation;  // the tap hint of the first levels
  ObjectHandle kel_BreakWindow;    // shown 0.8 s into the completion, closed by the first tap
  ObjectHandle kel_DispCoin;

  // The cleared banner and its fireworks hold this long before the reward window opens, so
  // the celebration is seen; a tap once the banner has been read for `celebrationReadTime`
  // opens the window at once.
  float celebrationHold = 4.5f;
  float celebrationReadTime = 1.15f;

  Links links;
  // Completion sequences run since the scene was made: a board completes once.
  int32_t completions = 0;

  void Awake() override;

  // A loose cube reached a hole (amount 1).
  void UpdatePaintedCounter(int amount);
  // The filled share as a number and on the screen manager's progress bar.
  void UpdateGUI();
  void ProgressUpdate();
  // The HUD's level label names the board's level: set when a board is built and again when
  // it is cleared.
  void ShowLevelLabel();
  void DoMagnetism();
  // Starts the completion sequence; `isSkip` finishes a level skipped by a video.
  void LevelFinished(bool isSkip);
  void BreakModeFinished() { isBreakMode = false; }
  // A press: breaks part of the picture while the break window takes taps. True when used.
  bool BreakTap();
  // A press while the cleared banner holds: once it has been read, the reward window opens
  // at once. True when used.
  bool CelebrationTap();
  // The cleared banner is holding before the reward window.
  bool isCelebrating() const { return celebrationFrom >= 0; }
  // The break window's animated close (a plain object is switched off).
  void CloseBreakWindow();
  void ResetVariables();

 private:
  Sequence CompletionSequence(bool isSkip);
  Sequence Celebration();
  void TriggerFillHaptic();
  void ExposeFields();

  double celebrationFrom = -1;  // game time the banner came up; negative outside the hold
  bool celebrationCut = false;  // a tap ended the hold
};
