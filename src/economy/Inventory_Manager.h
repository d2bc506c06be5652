#pragma once
// The coin wallet: the player's balance, kept in the encrypted settings and written at every
// change, shown on the three coin labels of the menus. Coins paid in while the main-menu label
// is still counting up wait in a queue and are counted up one after another, each faster the
// more wait behind it, so every payment is seen to land. The count-up is only the display: the
// balance is added and saved at once.
//
// Coins that were earned but had not landed when the game last ended are paid when the wallet
// is created (EarnedCoins).
//
// The balance never goes below 0: a payment that would take it there stops at 0 (and logs), and
// a stored balance that is negative or not a finite number reads as 0 (and logs).
#include <cstdint>
#include <deque>
#include <functional>

#include "economy/EconomyState.h"
#include "platform/animation/Tween.h"
#include "platform/core/SceneSingleton.h"
#include "platform/core/StateField.h"
#include "platform/storage/SettingKey.h"

class Coin_Beizer;
class Label;

class Inventory_Manager : public SceneSingleton<Inventory_Manager> {
 public:
  static inline const SettingKey<float> kCoinCount{"coinCount", SettingStore::Encrypted, 0};

  static constexpr StateField<&EconomyState::coinCount> coinCount{};
  static constexpr StateField<&EconomyState::dispaly_coinCount> dispaly_coinCount{};

  // Main-menu label layouts of Set_Coin_Position (canvas units).
  static constexpr float kMenuWidth = 167.2f, kMenuX = -182.1f;
  static constexpr float kOtherWidth = 206.3f, kOtherX = -158.8f;
  static constexpr float kShopCountUpSeconds = 0.5f;
  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;

  void ReadData();
  void WriteData();
  void Refresh_GUI();
  // Adds to the balance, saves it and counts the main-menu label up (queued).
  void CoinUpdate(float amount);
  // The store screens' payment: all three labels counted up together (or set at once).
  void CoinUpdate_Shop(float amount, bool isTweenValue);
  // Pays `amount` coins that were stored as earned (EarnedCoins): they are owed no more.
  void PayEarned(float amount);
  // Bursts coins from `burst` into the counter and pays `amount` earned coins kBurstPayDelay
  // seconds later, as they land.
  void CoinUpdateAfterBurst(Coin_Beizer* burst, float amount);
  static constexpr float kBurstPayDelay = 1.4f;
  void Set_Coin_Position(bool isMainMenu);

  // Count-ups waiting behind the running one.
  size_t queuedCount() const { return _amountQueue.size(); }
  bool isCounting() const { return _coinUpdateTween.IsPlaying(); }

 private:
  void CoinUpdateAction(float amount);
  // Coins earned before the game last ended and never paid go into the balance now.
  void PayOwed();
  // The balance after adding `amount`, held at 0.
  static float Added(float amount);
  static void Show(Label* label, float value);
  void ShowAll(float value);

  std::deque<std::function<void(float)>> _coinActions;
  std::deque<float> _amountQueue;
  Tween _coinUpdateTween;
  Tween _coinUpdateTween_shop;
};
