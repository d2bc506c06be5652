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
#include <string>
#include <vector>

#include "platform/animation/Sequence.h"
#include "platform/animation/Tween.h"
#include "platform/core/Event.h"
#include "platform/core/SceneSingleton.h"
#include "platform/math/Color.h"

class GameObject;
class Kel_Events;
class Label;
class ParticleSystem;

class PlayerController : public SceneSingleton<PlayerController> {
 public:
  enum class GAMESTATE : int32_t { MAINMENU = 0, GAMEOVER = 1, GAMEPLAY = 2, NONE = 3 };
  static const std::vector<std::string>& GameStateNames();

  static inline bool isDirectNewLevel = false;  // the video-capture build skips completion
  static inline bool isMagnetism = false;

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
  Color flashColor = Color::white();

  // --- the level in play ------------------------------------------------------------
  int32_t PaintedCounter = 0;
  float levelPercentage = 0;
  float display_levelPercentage = 0;
  float hapicTimerWindow = 0.02f;
  float lastHapticTime = 0;
  bool isLevelFinished = false;
  bool isBreakMode = false;
  bool isBreakTapReady = false;
  bool isReadyToStart = true;
  bool isBreakFinished = false;
  bool isReseting = false;
  Tween progressUpdateTween;
  Tween dt_movingCube;
  Tween dt_emptyCubeFlash;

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
  void BreakModeFinished() { isBreakMode = false; }
  void ProgressUpdate();
  // The completion sequence; the skip flag finishes a level without its effects.
  Sequence LevelFinished(bool isSkip);
  Sequence DirectNewLevel();

  // --- event handlers -----------------------------------------------------------------
  void on_XML_Update();
  void Sucessfull_video();
  void TouchDetectPressed(bool State);
  void VideoClosed() {}

 private:
  Sequence ResetGame();
  Sequence WaitForSkipVideo();
  // The capture build's move to the next level, at the dip of the camera pulse.
  void NextCapturedLevel();
  void ExposeFields();

  SequenceHandle skipWait;
  Event<>::Subscription xmlLoaded, rewardComplete, interstitialClosed;
  Event<bool>::Subscription touchDetect;
};
