#pragma once
// The scooper size booster: one rewarded video buys DURATION seconds during which the scooper
// is enlarged. The time left counts down on the menu and HUD badges while the game runs and
// keeps running in real time while the game is paused or closed: it is stored when granted and
// at every pause with that moment, and the time away is taken off when the game comes back. At
// launch the offer is the second popup of the start-up queue.
//
// Time away is measured on the wall clock; a stored moment that is unreadable or lies ahead of
// the clock counts as now, so setting the clock back never lengthens nor shortens a booster.
#include <cstdint>
#include <string>
#include <vector>

#include "economy/BOOSTER.h"
#include "economy/EconomyState.h"
#include "platform/animation/Sequence.h"
#include "platform/core/Event.h"
#include "platform/core/SceneSingleton.h"
#include "platform/core/StateField.h"
#include "platform/storage/SettingKey.h"

class Booster_Manager : public SceneSingleton<Booster_Manager> {
 public:
  static inline const SettingKey<float> kRemainingDuration{"remainingDuration_{}", SettingStore::Plain, -1.0f};
  static inline const SettingKey<std::string> kBoosterCurrentTime{"boosterCurrentTime", SettingStore::Plain, ""};
  static constexpr float kCheckDelay = 0.2f, kEnterDelay = 0.02f;
  static constexpr const char* kOfferText = "DOUBLE THE SIZE OF YOUR SCOOPER FOR {0} MINUTES";

  static constexpr StateField<&EconomyState::boosterInQueue> isInQueue{};

  std::vector<BOOSTER> boosters;
  double timeDifference = 0;        // seconds away, taken at the last return
  int32_t rewardBooster_Index = 0;  // the booster a video was asked for
  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  // A desktop window closes without a pause first: the time left is kept as at a pause.
  void OnApplicationQuit() override;

  void CustomStart();
  void CheckBooster();
  void Booster_Click(int index);
  void Sucessfull_video();
  void UnSuccessfull_video() {}
  void ApplyBooster(int index);
  void Booster_Finished(int index);
  void ResetText(int index);
  void OnAppEnter();
  void ReadData();
  void WriteData();
  double Get_Second_Difference_Booster();

  // "mm:ss", or "hh:mm:ss" from an hour on, of whole seconds (hours within a day).
  static std::string CountdownText(float seconds);

 private:
  BOOSTER* At(int index);
  void ShowRunning(BOOSTER& b, bool on);
  static void SetTimerText(BOOSTER& b, const std::string& text);
  static void SetTimerOpacity(BOOSTER& b, float alpha);
  static void ClickButtonOf(GameObject* obj);
  static void SetScooperBoosted(bool on);
  void ExposeFields();
  // The time left of every booster and the moment it was taken.
  void StoreForLeave();

  SequenceHandle videoWait;
  Event<>::Subscription videoComplete, videoInComplete;
};
