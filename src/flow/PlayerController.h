#pragma once
// The life of a level from the player's side: waits on the main menu for the first touch,
// starts play, and between levels runs the reset sequence that fades the screen white,
// rebuilds the board and returns to the menu. Also paces interstitials, runs the skip-level
// offer through a rewarded video and keeps the level labels and the progress bar current.
//
//   PlayerController.cpp       lifecycle, starting play, the reset sequence, labels
//   PlayerController_Ads.cpp   interstitial pacing and the rewarded skip
//
// Guards against overlapping sequences: isReseting (one reset at a time), isBreakMode (no
// reload during the finishing effect) and GameData::isStarted (one start per level).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "flow/FillProgress.h"
#include "platform/animation/Sequence.h"
#include "platform/animation/Tween.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Event.h"
#include "platform/core/SceneSingleton.h"
#include "platform/math/Color.h"

class Camera;
class GameObject;
class Kel_Events;
class Label;
class ParticleSystem;

class PlayerController : public SceneSingleton<PlayerController> {
 public:
#define PLAYERCONTROLLER_GAMESTATE_MEMBERS(X) X(MAINMENU) X(GAMEOVER) X(GAMEPLAY) X(NONE)
  BRIMFOLD_CLASS_ENUM(GAMESTATE, int32_t, PLAYERCONTROLLER_GAMESTATE_MEMBERS, GameStateNames)

  // The fill half of the flow (counters, the completion sequence) is FillProgress; these are
  // its class-wide flags under the flow controller's names.
  static constexpr StateField<&FlowState::isDirectNewLevel> isDirectNewLevel{};  // the capture build skips completion
  static constexpr StateField<&FlowState::isMagnetism> isMagnetism{};

  // What the flow asks of the capture build above it; the scene set-up fills them in, an
  // empty link is skipped.
  struct Links {
    std::function<Camera*()> CaptureCamera;    // the filming camera pulsed at each level hop
    std::function<void()> NextCapturePicture;  // the capture build's next picture
  };
  Links links;

  GAMESTATE gameState = GAMESTATE::MAINMENU;

  // --- scene references ------------------------------------------------------------
  ParticleSystem* win_Fireworks = nullptr;
  GameObject* progressBar = nullptr;  // the in-game progress bar, hidden on the menu
  Label* clearedText = nullptr;
  Kel_Events* kel_NextLevel = nullptr;
  Kel_Events* kel_TopButtons = nullptr;
  Kel_Events* kel_TopRightButtons = nullptr;
  Kel_Events* kel_TopButtonsGameplay = nullptr;
  Kel_Events* kel_BreakWindow = nullptr;
  Kel_Events* kel_DispCoin = nullptr;
  GameObject* breakTapAnimation = nullptr;
  GameObject* reloadParent = nullptr;  // shown while the tuning's RELOAD_BUTTON_STATUS is non-zero
  GameObject* reloadBtn = nullptr;
  GameObject* skipBtn = nullptr;
  Label* lbl_Level = nullptr;

  // --- the level in play (the fill counters are FillProgress's) --------------------------
  bool isReadyToStart = true;
  bool isReseting = false;

  PlayerController() = default;
  PlayerController(const PlayerController&) = delete;
  ~PlayerController() override;

  void Awake() override;
  void Start() override;
  void Update() override;

  // --- operations ---------------------------------------------------------------------
  void StartGame();
  void NextLevel_Click();
  void ReloadGame();
  void SkipLevel();
  void UpdateGUI();
  void ResetVariables();
  void HideMenu_UI();
  void CheckAds();
  void ApplyTutorial_Gesture();
  void BreakModeFinished() {
    if (FillProgress* fill = FillProgress::instance) fill->BreakModeFinished();
  }
  // The completion sequence (FillProgress's); the skip flag finishes a level without its effects.
  void LevelFinished(bool isSkip);
  Sequence DirectNewLevel();

  // --- event handlers -----------------------------------------------------------------
  void on_XML_Update();
  void Sucessfull_video();
  void TouchDetectPressed(bool State);
  void VideoClosed() {}

 private:
  // A press that finds the board ready: the tutorial overlay closes a second later, play starts.
  void StartPlay();
  Sequence ResetGame();
  // The capture build's move to the next level, at the dip of the camera pulse.
  void NextCapturedLevel();
  // Gives the fill half the parts of the completion that the flow owns.
  void LinkFillProgress();
  // The cleared level's reports to the analytics adapters and the leaderboard.
  static void ReportLevelCleared(int level);
  // Clearing the tutorial level (while the board is still that level's) completes the tutorial.
  static void FinishTutorial();
  // The high score is the highest level reached in the main world; the themes it unlocks
  // follow play.
  static void RaiseHighScore();
  void ExposeFields();

  SequenceHandle skipWait;
  Event<>::Subscription xmlLoaded, rewardComplete, interstitialClosed;
  Event<bool>::Subscription touchDetect;
};
