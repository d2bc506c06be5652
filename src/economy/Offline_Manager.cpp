#include "economy/Offline_Manager.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "config/Test_Manager.h"
#include "config/XML_CONSTANTS.h"
#include "economy/EarnedCoins.h"
#include "economy/Initial_Popup_Manager.h"
#include "economy/Inventory_Manager.h"
#include "economy/RewardVideoRequest.h"
#include "economy/StoredTimestamp.h"
#include "events/GameEvents.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Label.h"
#include "presentation/CustomHaptic.h"
#include "ui/KelGlobal.h"
#include "ui/Kel_Events.h"

namespace {
using REWARD_TYPE = Custom_Advertisment::REWARD_TYPE;

// Stream output drops trailing zeros: 2.5 is logged as 2.5, where std::to_string would give
// 2.500000.
std::string LogNumber(float v) {
  std::ostringstream out;
  out << v;
  return out.str();
}
}  // namespace

void Offline_Manager::Awake() {
  if (instance != this) return;
  if (!IS_FEATURE_ENABLED) isInQueue = false;
  if (window) window->gameObject().SetActive(false);
  videoComplete = Custom_Advertisment::a_onRewardVideoComplete->Subscribe([this] { Sucessfull_video(); });
  videoInComplete = Custom_Advertisment::a_onRewardVideoInComplete->Subscribe([this] { UnSuccessfull_video(); });

  EXPOSE(IS_FEATURE_ENABLED);
  EXPOSE_READONLY(amount);
  EXPOSE_READONLY(timeDifference);
  EXPOSE_READONLY(displayAmount);
  EXPOSE_READONLY(isInQueue);
}

void Offline_Manager::OnApplicationPause(bool paused) {
  if (paused) KeepLeavingTime();
}

void Offline_Manager::OnApplicationQuit() { KeepLeavingTime(); }

void Offline_Manager::KeepLeavingTime() {
  if (instance == this && IS_FEATURE_ENABLED) Save_Current_Time();
}

void Offline_Manager::CustomStart() {
  InvokeAfter(*this, kEnterDelay, [this] { OnAppEnter(); });
}

// The anchor of time away only moves forward: quitting under a clock set back keeps the later
// moment, so setting the clock forward again pays nothing for the same hours twice.
void Offline_Manager::Save_Current_Time() { StoredTimestamp::SaveNowIfLater(kOfflineCurrentTime); }

double Offline_Manager::Get_Second_Difference() { return StoredTimestamp::SecondsSince(kOfflineCurrentTime); }

void Offline_Manager::OnAppEnter() {
  if (!IS_FEATURE_ENABLED) return;
  if (!kOfflineCurrentTime.Exists()) Save_Current_Time();
  timeDifference = static_cast<float>(Get_Second_Difference());
  Calculate_Offline_Value();
  ApplyDeveloperOverride();
  if (amount > kWindowThreshold) {
    Show_Offline_Bonus_Window();
    // The time away is spent and its coins earned in the same save.
    Save_Current_Time();
    EarnedCoins::Earn(earned = amount);
    return;
  }
  InvokeAfter(*this, 0, [this] { HandTurnOn(); });
}

// The developer switch forces the bonus on (255 coins) or off.
void Offline_Manager::ApplyDeveloperOverride() {
  const Test_Manager* test = Test_Manager::instance;
  if (!test) return;
  if (test->_OFFLINE_BONUSE_TEST == Test_Manager::OFFLINE_TESTMODE::MOBILE_FORCED_ON) amount = 255;
  if (test->_OFFLINE_BONUSE_TEST == Test_Manager::OFFLINE_TESTMODE::MOBILE_FORCED_OFF) amount = 0;
}

void Offline_Manager::Calculate_Offline_Value() {
  const CONSTATNS* v = XML_CONSTANTS::instance ? &XML_CONSTANTS::instance->VARIABLE : nullptr;
  const CONSTATNS defaults;
  const CONSTATNS& tuning = v ? *v : defaults;
  float h = timeDifference / 3600.0f;
  if (h > tuning.local_offline_factor) h = tuning.local_offline_factor;
  const float rate = tuning.OFFLINE_BASE * std::pow(tuning.local_offline_factor, tuning.OFFLINE_POWER_FACTOR);
  h = std::min(h, kMaxHours);
  Log::Info("offline rate " + LogNumber(rate) + " time Diff" + LogNumber(h));
  // Whole coins, rounded down: a part of a coin is not paid (a float error of less than
  // kWholeCoinSlack below a whole coin counts as that coin).
  amount = std::floor(h * rate * 60 + kWholeCoinSlack);
  // A tuning record that overflows the rate pays nothing rather than a number no wallet holds.
  if (!std::isfinite(amount) || amount < 0) amount = 0;
}

void Offline_Manager::Show_Offline_Bonus_Window() {
  paid = closing = false;
  earned = 0;
  if (window) window->gameObject().SetActive(true);
  if (buttons_window) buttons_window->gameObject().SetActive(false);
  if (lbl_double_amount) lbl_double_amount->SetText("<sprite=0> " + KelGlobal::FormatNumber(2.0 * amount));
  countUp.Kill();
  countUp = Tween::Value(*this, displayAmount, amount, kCountUpSeconds,
                         [this](float value) {
                           displayAmount = value;
                           if (lbl_amount) lbl_amount->SetText("<sprite=0>" + KelGlobal::FormatNumber(value));
                         })
                .SetEase(Ease::Linear)
                .OnComplete([this] {
                  if (buttons_window) buttons_window->gameObject().SetActive(true);
                });
}

bool Offline_Manager::isWindowOpen() const { return window && window->gameObject().activeInHierarchy(); }

void Offline_Manager::Hide_Window() {
  if (closing) return;
  closing = true;
  // Closed without collecting: the coins of this window are given up.
  if (!paid && isWindowOpen()) EarnedCoins::Forgo(earned);
  if (isWindowOpen()) window->CustomDisable();
  InvokeAfter(*this, kCloseDelay, [this] { HandTurnOn(); });
}

void Offline_Manager::HandTurnOn() {
  isInQueue = false;
  if (auto* queue = Initial_Popup_Manager::instance) queue->ReCheckPopup();
}

void Offline_Manager::OFFLINEBONUS_collect_Click() { Pay(amount); }

void Offline_Manager::OFFLINEBONUS_Double_Collect_Click() {
  if (paid) return;
  if (!RewardVideoRequest::ShowOrWait(*this, videoWait, REWARD_TYPE::OFFLINE_EARN, true, [] {
        if (auto* self = instance) self->OFFLINEBONUS_Double_Collect_Click();
      }))
    return;
  if (auto* haptic = CustomHaptic::instance) haptic->Trigger_Medium();
  GameEvents::Publish(RewardVideoShown{RewardPlacement::OfflineDouble});
}

void Offline_Manager::Sucessfull_video() {
  auto* ads = Custom_Advertisment::instance;
  if (!ads || ads->rewardType != REWARD_TYPE::OFFLINE_EARN) return;
  // Must come before Hide_Window: Pay refuses once closing is set or the window is gone.
  Pay(2 * amount);
  Hide_Window();
}

void Offline_Manager::Pay(float coins) {
  // One payment per window, and only while it is open.
  if (paid || closing || !isWindowOpen() || coins <= 0) return;
  paid = true;
  if (coins > earned) EarnedCoins::Earn(coins - earned);  // the double's second half
  if (auto* wallet = Inventory_Manager::instance) wallet->CoinUpdateAfterBurst(coinBeizer, coins);
}
