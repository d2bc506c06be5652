#pragma once
// The reward screen after a won level. During the level it counts the coins the scooper picks
// up; when the level is won it opens the reward window, counts the amount up, bursts coins into
// the coin counter and pays the amount into the wallet 3.2 s after opening. The player may
// double the reward once per window: the first double of an install is free, every later one
// costs a rewarded video. Leaving the window starts the next level.
//
// Each payment pays the amount of the window that made it, even when the player has already
// moved on and the next board has reset the level's count. The amount counts as earned when
// the window opens (the double's half when it is granted): stored then as owed (EarnedCoins),
// it is paid at the next start if the game ends before the coins land.
#include <cstdint>
#include <functional>

#include "economy/EconomyState.h"
#include "monetisation/Custom_Advertisment.h"
#include "platform/animation/Sequence.h"
#include "platform/animation/Tween.h"
#include "platform/core/Event.h"
#include "platform/core/SceneSingleton.h"
#include "platform/core/StateField.h"
#include "platform/storage/SettingKey.h"

class GameEvents;
class Coin_Beizer;
class GameObject;
class Kel_Events;
class Label;
class Transform;

class Coin_Earn_Manager : public SceneSingleton<Coin_Earn_Manager> {
 public:
  static inline const SettingKey<int32_t> kTotalEarnCounter{"TotalEarnCounter", SettingStore::Plain, 0};
  // The window's timeline (seconds).
  static constexpr float kCountUpDelay = 0.8f, kCountUpSeconds = 1.0f;
  static constexpr float kDoubleDelay = 1.0f, kDoubleCountUpSeconds = 0.8f, kAutoNextDelay = 2.0f;
  static constexpr float kCloseDelay = 0.45f;

  static constexpr StateField<&EconomyState::TotalEarnCounter> TotalEarnCounter{};
  static constexpr StateField<&EconomyState::isFreeDoubleEarn> isFreeDoubleEarn{};
  static constexpr StateField<&EconomyState::wasActive> wasActive{};

  // --- scene references -----------------------------------------------------------
  Kel_Events* window = nullptr;
  Kel_Events* kel_pivot_Window = nullptr;
  Kel_Events* kel_Placement_Window = nullptr;
  Label* lbl_amount = nullptr;
  Label* lbl_double_amount = nullptr;
  GameObject* double_Video_Icon = nullptr;
  Transform* sprPivot = nullptr;
  GameObject* levelSucessfull = nullptr;
  GameObject* levelFailed = nullptr;
  GameObject* levelGameover = nullptr;
  GameObject* emptyFuel = nullptr;
  GameObject* crashLanding = nullptr;
  GameObject* bonusText = nullptr;
  Coin_Beizer* coinBeizer = nullptr;
  Label* lbl_bezier_coin_Amount = nullptr;

  // Moves the game on to the next level (the game flow's next-level button); set by the scene.
  std::function<void()> nextLevel;

  float amount = 0;         // coins earned in the current level
  float displayAmount = 0;  // what the amount label shows during a count-up
  bool isDoubleDone = false;
  void Awake() override;
  // Subscribes to the game's events it answers; once, while the scene is built.
  static void Listen(GameEvents& events);
  void Start() override;

  void Reset();
  void ShowWindow();
  void COINEARN_collect_Click();
  void COINEARN_Double_Collect_Click();
  void Sucessfull_video();
  void UnSuccessfull_video() {}
  void GiveDoubleAmount();
  void NextClick();
  void RefreshPosition();
  void ShowPivottWindow();
  void HidePivottWindow();
  void ShowPlacementWindow();
  void HidePlacementWindow();
  void ReadData();
  void WriteData();

  bool isWaitingForVideo() const { return IsSequenceRunning(videoWait); }

 private:
  void ShowAmounts();
  // Pays `coins` into the wallet as the coin burst lands.
  void BurstAndPay(float coins);

  float windowAmount = 0;  // what the open window pays, whatever happens to `amount` meanwhile
  // Windows opened so far, and the one the player last left (moved on from).
  int32_t windowOpenings = 0, leftOpening = 0;
  Tween countUp;
  SequenceHandle videoWait;
  Event<>::Subscription videoComplete, videoInComplete;
};
