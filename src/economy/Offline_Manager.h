#pragma once
// Offline earnings: at launch, the time away from the game is worth coins, linearly by the
// hours away up to a cap, at a rate from the tuning record. When it is worth more than 15 the
// offline window opens (the first popup of the start-up queue), counts the amount up and
// offers COLLECT, which pays it into the wallet, or a rewarded video that pays twice it. The
// value is whole coins, rounded down. The coins count as earned when the window opens, in the
// same save that spends the time away: a game that ends before they land pays them at the next
// start (EarnedCoins); closing the window without collecting gives them up.
//
// Time away is measured on the wall clock from the latest moment stored at a pause, a quit or
// a window; a stored moment that is unreadable or lies ahead of the clock counts as now, and a
// clock set back never moves the stored moment back, so moving the clock to and fro pays for
// no hour twice, and the cap keeps a clock set forward from paying more than the cap.
#include <string>

#include "economy/EconomyState.h"
#include "monetisation/Custom_Advertisment.h"
#include "platform/animation/Sequence.h"
#include "platform/animation/Tween.h"
#include "platform/core/Event.h"
#include "platform/core/SceneSingleton.h"
#include "platform/core/StateField.h"
#include "platform/storage/SettingKey.h"

class Coin_Beizer;
class Kel_Events;
class Label;

class Offline_Manager : public SceneSingleton<Offline_Manager> {
 public:
  static inline const SettingKey<std::string> kOfflineCurrentTime{"offlineCurrentTime", SettingStore::Plain, ""};
  static constexpr float kEnterDelay = 1.0f, kCountUpSeconds = 1.5f, kCloseDelay = 0.25f;
  static constexpr float kWindowThreshold = 15, kMaxHours = 120, kWholeCoinSlack = 1e-3f;

  static constexpr StateField<&EconomyState::offlineInQueue> isInQueue{};

  bool IS_FEATURE_ENABLED = true;
  Kel_Events* window = nullptr;
  Kel_Events* buttons_window = nullptr;
  Label* lbl_amount = nullptr;
  Label* lbl_double_amount = nullptr;
  Coin_Beizer* coinBeizer = nullptr;  // the coins that fly into the counter when paid

  float amount = 10;         // what this launch's time away is worth
  float timeDifference = 0;  // seconds away
  float displayAmount = 0;   // what the count-up shows
  void Awake() override;
  void OnApplicationPause(bool paused) override;
  // A desktop window closes without a pause first: the moment of leaving is kept as at a
  // pause, so time played is never paid as time away.
  void OnApplicationQuit() override;

  void CustomStart();
  void OnAppEnter();
  void Calculate_Offline_Value();
  void ApplyDeveloperOverride();
  void Show_Offline_Bonus_Window();
  void Hide_Window();
  void OFFLINEBONUS_Double_Collect_Click();
  void OFFLINEBONUS_collect_Click();
  void Sucessfull_video();
  void UnSuccessfull_video() {}
  double Get_Second_Difference();
  void Save_Current_Time();

  bool isPaid() const { return paid; }

 private:
  void HandTurnOn();
  void KeepLeavingTime();
  void Pay(float coins);
  bool isWindowOpen() const;

  bool paid = false;     // this window's amount went into the wallet
  float earned = 0;      // what the window stored as earned when it opened
  bool closing = false;  // Hide_Window ran for the open window
  Tween countUp;
  SequenceHandle videoWait;
  Event<>::Subscription videoComplete, videoInComplete;
};
