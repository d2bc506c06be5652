/*
 * Counts a level's coins and turns them into the reward window and its payments. CoinPicked raises
 * amount; ShowWindow freezes it in windowAmount, records it as earned and starts the count-up,
 * whose end calls BurstAndPay. A double, free or after a video, goes through GiveDoubleAmount,
 * which records and pays the same sum once more. NextClick starts the next level and closes the
 * window shortly after. Reset has to run between levels, since ShowWindow does not clear
 * isDoubleDone or amount itself.
 */
#include "economy/Coin_Earn_Manager.h"

#include <algorithm>

#include "economy/EarnedCoins.h"
#include "economy/Inventory_Manager.h"
#include "events/GameEvents.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/Label.h"
#include "presentation/Coin_Beizer.h"
#include "presentation/CustomHaptic.h"
#include "ui/KelGlobal.h"
#include "ui/Kel_Events.h"

namespace {
void MediumHaptic() {
  if (auto* haptic = CustomHaptic::instance) haptic->Trigger_Medium();
}
void Show(GameObject* obj, bool on) { KelGlobal::CustomActive(obj, on); }
}  // namespace

void Coin_Earn_Manager::Awake() {
  if (instance != this) return;
  ReadData();
  if (window) window->gameObject().SetActive(false);
  videoComplete = Custom_Advertisment::a_onRewardVideoComplete->Subscribe([this] { Sucessfull_video(); });
  videoInComplete = Custom_Advertisment::a_onRewardVideoInComplete->Subscribe([this] { UnSuccessfull_video(); });
  if (kel_Placement_Window) kel_Placement_Window->gameObject().SetActive(false);
  amount = 0;
  isDoubleDone = false;

  EXPOSE(amount);
  EXPOSE_READONLY(displayAmount);
  EXPOSE_READONLY(isDoubleDone);
  EXPOSE_READONLY(TotalEarnCounter);
  EXPOSE_READONLY(isFreeDoubleEarn);
  EXPOSE_READONLY(wasActive);
}

void Coin_Earn_Manager::Start() { RefreshPosition(); }

void Coin_Earn_Manager::ReadData() { TotalEarnCounter = kTotalEarnCounter.Get(); }
void Coin_Earn_Manager::WriteData() { kTotalEarnCounter.Set(TotalEarnCounter); }

// windowAmount stays as it is: it belongs to the window, not to the level being started.
void Coin_Earn_Manager::Reset() {
  amount = 0;
  isDoubleDone = false;
}

void Coin_Earn_Manager::RefreshPosition() {
  if (!sprPivot) return;
  sprPivot->SetLocalPosition({0, 0, 0});
  sprPivot->SetLocalScale({1, 1, 1});
}

void Coin_Earn_Manager::ShowPivottWindow() {
  if (kel_pivot_Window) kel_pivot_Window->gameObject().SetActive(true);
}
void Coin_Earn_Manager::HidePivottWindow() {
  if (kel_pivot_Window && kel_pivot_Window->gameObject().activeInHierarchy()) kel_pivot_Window->CustomDisable();
}
void Coin_Earn_Manager::ShowPlacementWindow() {
  if (kel_Placement_Window) kel_Placement_Window->gameObject().SetActive(true);
}
void Coin_Earn_Manager::HidePlacementWindow() {
  if (kel_Placement_Window && kel_Placement_Window->gameObject().activeInHierarchy())
    kel_Placement_Window->CustomDisable();
}

void Coin_Earn_Manager::ShowAmounts() {
  if (lbl_amount) lbl_amount->SetText(KelGlobal::FormatNumber(displayAmount));
  if (lbl_double_amount) lbl_double_amount->SetText("<sprite=0> " + KelGlobal::FormatNumber(2.0 * displayAmount));
}

void Coin_Earn_Manager::ShowWindow() {
  Show(bonusText, false);
  ShowPivottWindow();
  // A level without coins still pays one.
  if (amount <= 1) amount = 1;
  // The local copy is what the count-up's callback captures, so a Reset before it ends does not
  // change the payment.
  const float coins = windowAmount = amount;
  ++windowOpenings;
  // Earned now, in the save that records the won level; paid as the coins land.
  EarnedCoins::Earn(coins);
  // The counter rises only when the free double is used, so the offer stays free until then,
  // across restarts too.
  if (TotalEarnCounter <= 0) isFreeDoubleEarn = true;
  Show(double_Video_Icon, !isFreeDoubleEarn);
  displayAmount = 0;
  wasActive = true;
  if (lbl_bezier_coin_Amount) {
    lbl_bezier_coin_Amount->SetText("");
    lbl_bezier_coin_Amount->gameObject().SetActive(false);
  }
  if (window) window->gameObject().SetActive(true);
  Show(emptyFuel, false);
  Show(crashLanding, false);
  ShowAmounts();

  countUp.Kill();
  // Starts after 0.8 seconds and runs for 1, so the burst begins 1.8 seconds after opening.
  countUp = Tween::Value(*this, 0, coins, kCountUpSeconds,
                         [this](float v) {
                           displayAmount = v;
                           ShowAmounts();
                         })
                .SetEase(Ease::Linear)
                .SetDelay(kCountUpDelay)
                .OnComplete([this, coins] { BurstAndPay(coins); });

  Show(levelSucessfull, true);
  Show(levelFailed, false);
  Show(levelGameover, false);
}

void Coin_Earn_Manager::BurstAndPay(float coins) {
  if (auto* wallet = Inventory_Manager::instance) wallet->CoinUpdateAfterBurst(coinBeizer, coins);
}

void Coin_Earn_Manager::COINEARN_collect_Click() {
  MediumHaptic();
  NextClick();
}

void Coin_Earn_Manager::COINEARN_Double_Collect_Click() {
  if (isDoubleDone || isWaitingForVideo()) return;
  if (isFreeDoubleEarn) {
    isFreeDoubleEarn = false;
    // The use is stored before the coins are granted, so the free double cannot be taken again
    // after a restart.
    ++TotalEarnCounter;
    WriteData();
    GiveDoubleAmount();
    return;
  }
  auto* ads = Custom_Advertisment::instance;
  if (ads && ads->isRewardVideoAvailable(false)) {
    MediumHaptic();
    ads->Show_Reward_Video(Custom_Advertisment::REWARD_TYPE::GAMEOVER_COIN_EARN);
    GameEvents::Publish(RewardVideoShown{RewardPlacement::DoubleCoins});
    return;
  }
  // The wait ends before the request is repeated, so the request is not refused as a second wait.
  videoWait = StartSequence(*this, Custom_Advertisment::WaitForRewardVideo(false, [this] {
    InvokeAfter(*this, 0, [] {
      if (auto* self = instance) self->COINEARN_Double_Collect_Click();
    });
  }));
}

void Coin_Earn_Manager::Sucessfull_video() {
  auto* ads = Custom_Advertisment::instance;
  // The completion event also serves other rewards, so the type is checked first.
  if (!ads || ads->rewardType != Custom_Advertisment::REWARD_TYPE::GAMEOVER_COIN_EARN) return;
  // A window pays its double once, and only while it is open.
  if (isDoubleDone || !window || !window->gameObject().activeInHierarchy()) return;
  GiveDoubleAmount();
}

void Coin_Earn_Manager::GiveDoubleAmount() {
  // Set at once, not when the coins land, so a second click or video in between is refused.
  isDoubleDone = true;
  MediumHaptic();
  const float coins = windowAmount;
  EarnedCoins::Earn(coins);  // the double's second half
  InvokeAfter(*this, kDoubleDelay, [this, coins] {
    Tween::To(
        *this, [this] { return displayAmount; },
        [this](float v) {
          displayAmount = v;
          // ShowAmounts is not used here: displayAmount runs to twice the coins, and the other
          // label would show four times.
          if (lbl_amount) lbl_amount->SetText(KelGlobal::FormatNumber(v));
        },
        2 * coins, kDoubleCountUpSeconds)
        .SetEase(Ease::Linear)
        .OnComplete([this, coins] {
          // Only the second half: with 25 coins the window's first burst pays 25, this one adds 25
          // and the label ends at 50.
          BurstAndPay(coins);
          // The window moves on by itself unless the player already left it.
          InvokeAfter(*this, kAutoNextDelay, [this, opening = windowOpenings] {
            // If this is window 3 and NextClick has already run for it, leftOpening is 3 too and
            // the game does not skip a further level.
            if (leftOpening != opening) NextClick();
          });
        });
  });
}

void Coin_Earn_Manager::NextClick() {
  // Marked before nextLevel is called, so the pending automatic step sees the window as left.
  leftOpening = windowOpenings;
  if (nextLevel) nextLevel();
  InvokeAfter(*this, kCloseDelay, [] {
    auto* self = instance;
    if (!self) return;
    self->HidePivottWindow();
    if (self->window && self->window->gameObject().activeInHierarchy()) self->window->CustomDisable();
  });
}

void Coin_Earn_Manager::Listen(GameEvents& events) {
  // A coin taken on the board adds one to the level's reward.
  // It flies from where it was taken into the coin counter.
  events.Subscribe<CoinPicked>([](const CoinPicked& picked) {
    // Looked up at each pick, as the handler captures no object; without an instance the coin is
    // not counted.
    Coin_Earn_Manager* reward = instance;
    if (!reward) return;
    // Counted before the flight, which is only for show and is skipped without a camera or
    // coinBeizer.
    reward->amount += 1;
    const Camera* cam = Camera::main();
    if (reward->coinBeizer && cam) {
      const Vector3 at = cam->WorldToScreenPoint(picked.at);
      reward->coinBeizer->FlyFrom({at.x, at.y});
    }
  });
}
