/*
 * Runs a timed continue offer from opening to close. ShowContinue resets the offer's flags and
 * starts the drain; a button press, a cancel or the end of the drain then settles it. A free
 * continue finishes inside the click, while a paid one waits for the reward video's events, which
 * arrive through the subscriptions made in Awake. CheckFreeRevive has to run before
 * isContinueAvailable, because it grants the free continue.
 */
#include "economy/Continue_Manager.h"

#include "events/GameEvents.h"
#include "monetisation/Custom_Advertisment.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "ui/Kel_Events.h"

namespace {
using REWARD_TYPE = Custom_Advertisment::REWARD_TYPE;

// The reward events carry no argument, so the ads object's rewardType tells whether a result
// belongs to this offer. Without an ads object the answer is false.
bool IsContinueVideo() {
  auto* ads = Custom_Advertisment::instance;
  return ads && ads->rewardType == REWARD_TYPE::CONTINUE;
}
}  // namespace

void Continue_Manager::Awake() {
  if (instance != this) return;
  ReadData();
  videoComplete = Custom_Advertisment::a_onRewardVideoComplete->Subscribe([this] { Sucessfull_video(); });
  videoInComplete = Custom_Advertisment::a_onRewardVideoInComplete->Subscribe([this] { UnSuccessfull_video(); });
  ExposeFields();
}

void Continue_Manager::ExposeFields() {
  EXPOSE_READONLY(isCancelPressed);
  EXPOSE_READONLY(isFreeRevive);
  EXPOSE_READONLY(TotalContinueCounter);
  EXPOSE(IS_FEATURE_AVAILABLE);
  EXPOSE_READONLY(sliderAmount);
  EXPOSE_READONLY(isContinuePressed);
  // No level ends in a failure yet, so nothing in the game opens the offer; QA opens it here,
  // as a caller would: the free continue is checked first, and the offer is made only when
  // one is available.
  FieldRegistry::Add(
      "Continue_Manager.ShowContinue", serial(), [this] { return FieldValue(isWindowOpen()); },
      [this](const FieldValue& v) {
        bool open = false;
        std::string error = FieldRegistry::FromValue(v, open);
        if (!error.empty()) return error;
        if (!open) {
          if (isWindowOpen()) Cancel_Click();
          return std::string{};
        }
        CheckFreeRevive();
        if (!isContinueAvailable(false)) return std::string("no continue is available (no free one, no video)");
        ShowContinue();
        return std::string{};
      });
}

void Continue_Manager::ReadData() { TotalContinueCounter = kTotalContinueCounter.Get(); }
void Continue_Manager::WriteData() { kTotalContinueCounter.Set(TotalContinueCounter); }

// Only raises the flag; ContinueButton_Click clears it. With a stored count of 0 the next continue
// is free, and using it stores 1, so later calls grant nothing.
void Continue_Manager::CheckFreeRevive() {
  if (TotalContinueCounter <= 0) isFreeRevive = true;
}

bool Continue_Manager::isContinueAvailable(bool /*requriedBool*/) {
  if (!IS_FEATURE_AVAILABLE) return false;
  if (isFreeRevive) return true;
  auto* ads = Custom_Advertisment::instance;
  return ads && ads->isRewardVideoAvailable(false);
}

bool Continue_Manager::isWindowOpen() const {
  return continueSetup.window && continueSetup.window->gameObject().activeInHierarchy();
}

void Continue_Manager::SetBars(float fill) {
  if (continueSetup.slider) continueSetup.slider->SetFillAmount(fill);
  if (continueSetup.slider_energy) continueSetup.slider_energy->SetFillAmount(fill);
}

void Continue_Manager::ShowContinue() {
  isCancelPressed = false;
  if (continueSetup.window) continueSetup.window->gameObject().SetActive(true);
  sliderAmount = 1;
  isContinuePressed = false;
  SetBars(1);
  sliderDT.Kill();
  // Four real seconds at any time scale.
  sliderDT = Tween::Value(*this, 1, 0, kDrainSeconds * Time::timeScale,
                          [this](float v) {
                            sliderAmount = v;
                            SetBars(v);
                          })
                 .SetEase(Ease::Linear)
                 .SetDelay(kDrainDelay)
                 .OnComplete([this] { Cancel_Click(); });
}

void Continue_Manager::ContinueButton_Click() {
  // A second press must not use up another count or ask for a second video; ShowContinue resets
  // the flag for the next offer.
  if (isContinuePressed) return;
  isContinuePressed = true;
  // Stops the drain, whose end would otherwise decline the offer while the video plays.
  sliderDT.Pause();
  if (isFreeRevive) {
    isFreeRevive = false;
    ++TotalContinueCounter;
    WriteData();
    // Only this offer learns of a free continue: the completion event is not raised.
    if (auto* ads = Custom_Advertisment::instance) ads->rewardType = REWARD_TYPE::CONTINUE;
    // Closes the window through the same handler as a watched video; the CONTINUE type set above
    // lets it pass that handler's check.
    Sucessfull_video();
    return;
  }
  if (auto* ads = Custom_Advertisment::instance) ads->Show_Reward_Video(REWARD_TYPE::CONTINUE);
  GameEvents::Publish(RewardVideoShown{RewardPlacement::Continue});
}

void Continue_Manager::Cancel_Click() {
  isCancelPressed = true;
  sliderDT.Pause();
  // After a video without reward the window is already hidden, so this step is skipped and the
  // call just records the decline and stops the drain.
  if (isWindowOpen()) continueSetup.window->CustomDisable();
}

void Continue_Manager::HideAtOnce() {
  if (continueSetup.window) continueSetup.window->gameObject().SetActive(false);
}

void Continue_Manager::Sucessfull_video() {
  // isCancelPressed stays false here, which is how a caller tells an accepted offer from a
  // declined one.
  if (IsContinueVideo() && isWindowOpen()) HideAtOnce();
}

void Continue_Manager::UnSuccessfull_video() {
  if (!IsContinueVideo() || !isWindowOpen()) return;
  HideAtOnce();
  Cancel_Click();
}
