/*
 * Holds the coin balance and animates the labels that show it. CoinUpdate and CoinUpdate_Shop add
 * to coinCount and save it at once; their tweens then move only dispaly_coinCount and the labels.
 * Main-menu count-ups run one at a time, each completion starting the next, while the shop has its
 * own tween that drives all three labels. Both kinds start from the shared dispaly_coinCount.
 */
#include "economy/Inventory_Manager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "economy/EarnedCoins.h"
#include "platform/animation/Sequence.h"
#include "platform/core/Log.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "presentation/Coin_Beizer.h"
#include "ui/KelGlobal.h"
#include "ui/UI_Screen_Manager.h"

void Inventory_Manager::Awake() {
  if (instance != this) return;
  ReadData();
  PayOwed();
  WriteData();  // the key exists from the first run on, and a damaged value is replaced
  dispaly_coinCount = coinCount;
  EXPOSE(coinCount);
  EXPOSE_READONLY(dispaly_coinCount);
}

void Inventory_Manager::Start() { Refresh_GUI(); }

void Inventory_Manager::OnApplicationPause(bool paused) {
  if (paused) WriteData();
}

void Inventory_Manager::ReadData() {
  if (!kCoinCount.Exists()) {
    coinCount = kCoinCount.defaultValue();
    return;
  }
  // A value of another type reads as NaN here, like a stored NaN.
  const float stored = kCoinCount.GetOr(std::numeric_limits<float>::quiet_NaN());
  if (std::isfinite(stored) && stored >= 0) {
    coinCount = stored;
    return;
  }
  Log::Warning("Stored coin balance is not a usable number (" + std::to_string(stored) +
               "); the wallet starts again from 0");
  coinCount = 0;
}

void Inventory_Manager::WriteData() { kCoinCount.Set(coinCount); }

// Runs before Awake copies the balance to the display, so these coins appear without a count-up.
// TakeAll has already cleared what was owed, so Awake's WriteData must follow in the same frame.
void Inventory_Manager::PayOwed() {
  const float owed = EarnedCoins::TakeAll();
  if (owed <= 0) return;
  coinCount = Added(owed);
  Log::Info("Paid " + std::to_string(std::llround(owed)) + " coins earned before the game last ended");
}

void Inventory_Manager::PayEarned(float amount) {
  EarnedCoins::Forgo(amount);
  CoinUpdate(amount);
}

void Inventory_Manager::Refresh_GUI() {
  dispaly_coinCount = coinCount;
  ShowAll(coinCount);
}

// Returns the new balance and leaves storing it to the caller. With 30 coins, a payment of -50
// gives -20 and so returns 0; a NaN or infinite sum also returns 0.
float Inventory_Manager::Added(float amount) {
  const float sum = coinCount + amount;
  if (std::isfinite(sum) && sum >= 0) return sum;
  Log::Warning("A coin payment of " + std::to_string(amount) + " would take the balance of " +
               std::to_string(coinCount) + " below 0; the balance stops at 0");
  return 0;
}

void Inventory_Manager::CoinUpdate(float amount) {
  coinCount = Added(amount);
  WriteData();
  CoinUpdateAction(amount);
}

void Inventory_Manager::CoinUpdateAction(float amount) {
  // Only the display waits here, as CoinUpdate has already saved the balance. The two queues are
  // filled and emptied in step, so their front entries belong together.
  if (_coinUpdateTween.IsPlaying()) {
    _coinActions.push_back([this](float a) { CoinUpdateAction(a); });
    _amountQueue.push_back(amount);
    return;
  }
  // Three quick payments take 0.5 s, then 0.25 s with one still waiting, then 0.5 s for the last.
  const float duration = 0.5f / static_cast<float>(_amountQueue.size() + 1);
  const float from = dispaly_coinCount;
  _coinUpdateTween = Tween::Value(*this, from, std::max(from + amount, 0.0f), duration,
                                  [](float v) {
                                    dispaly_coinCount = v;
                                    if (auto* screens = UI_Screen_Manager::instance)
                                      Show(screens->mainMenu.lbl_coinCount, v);
                                  })
                         .SetEase(Ease::Linear)
                         .OnComplete([this] {
                           if (_coinActions.empty()) {
                             // Sets the shown value to the exact balance and updates the other two
                             // labels, which the count-up leaves alone.
                             Refresh_GUI();
                             return;
                           }
                           auto next = std::move(_coinActions.front());
                           const float a = _amountQueue.front();
                           // Popped before the call, because CoinUpdateAction derives its duration
                           // from the queue length.
                           _coinActions.pop_front();
                           _amountQueue.pop_front();
                           next(a);
                         });
}

void Inventory_Manager::CoinUpdate_Shop(float amount, bool isTweenValue) {
  coinCount = Added(amount);
  if (!isTweenValue) {
    ShowAll(coinCount);
    WriteData();
    dispaly_coinCount = coinCount;
    return;
  }
  // A payment during a running count-up starts no second tween; the labels reach the full balance
  // when the running one completes.
  if (!_coinUpdateTween_shop.IsPlaying()) {
    const float from = dispaly_coinCount;
    _coinUpdateTween_shop = Tween::Value(*this, from, std::max(from + amount, 0.0f), kShopCountUpSeconds,
                                         [this](float v) {
                                           dispaly_coinCount = v;
                                           ShowAll(v);
                                         })
                                .SetEase(Ease::Linear)
                                .OnComplete([this] { ShowAll(coinCount); });
  }
  WriteData();
}

void Inventory_Manager::Set_Coin_Position(bool isMainMenu) {
  auto* screens = UI_Screen_Manager::instance;
  Label* label = screens ? screens->mainMenu.lbl_coinCount : nullptr;
  auto* rt = label ? label->GetComponent<RectTransform>() : nullptr;
  if (!rt) return;
  rt->sizeDelta.x = isMainMenu ? kMenuWidth : kOtherWidth;
  // Only x changes; the label keeps its vertical place.
  rt->SetAnchoredPosition({isMainMenu ? kMenuX : kOtherX, rt->anchoredPosition().y});
}

void Inventory_Manager::Show(Label* label, float value) {
  if (label) label->SetText(KelGlobal::FormatNumber(value));
}

void Inventory_Manager::ShowAll(float value) {
  auto* screens = UI_Screen_Manager::instance;
  if (!screens) return;
  for (Label* l : {screens->mainMenu.lbl_coinCount, screens->mainMenu.lbl_coinCount_Ch_Sreen,
                   screens->mainMenu.lbl_coinCount_shop_Sreen})
    Show(l, value);
}

void Inventory_Manager::CoinUpdateAfterBurst(Coin_Beizer* burst, float amount) {
  if (burst) burst->Respwan();
  // The amount must already be stored through EarnedCoins::Earn. The wallet is looked up again
  // after the delay; if it is gone, nothing is paid and the coins stay owed until the next
  // wallet's Awake.
  InvokeAfter(*this, kBurstPayDelay, [amount] {
    if (auto* wallet = instance) wallet->PayEarned(amount);
  });
}
