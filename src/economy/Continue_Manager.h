#pragma once
// The continue offer: a window with a bar that drains in four real seconds and a CONTINUE
// button. The first continue of an install is free; every later one costs a rewarded video.
// Letting the bar run out, pressing NO THANKS, or a video that ends without reward closes the
// window as declined (isCancelPressed). A caller calls CheckFreeRevive and isContinueAvailable
// before ShowContinue, reads isCancelPressed once the window has closed, and resumes its own
// flow on the CONTINUE video's completion.
#include <cstdint>

#include "economy/ContinueSetup.h"
#include "economy/EconomyState.h"
#include "platform/animation/Tween.h"
#include "platform/core/Event.h"
#include "platform/core/SceneSingleton.h"
#include "platform/core/StateField.h"
#include "platform/storage/SettingKey.h"

class Continue_Manager : public SceneSingleton<Continue_Manager> {
 public:
  static inline const SettingKey<int32_t> kTotalContinueCounter{"TotalContinueCounter", SettingStore::Plain, 0,
                                                                SettingBounds{.min = 0}};
  static constexpr float kDrainDelay = 1.0f, kDrainSeconds = 4.0f;

  static constexpr StateField<&EconomyState::isCancelPressed> isCancelPressed{};
  static constexpr StateField<&EconomyState::isFreeRevive> isFreeRevive{};
  static constexpr StateField<&EconomyState::TotalContinueCounter> TotalContinueCounter{};

  bool IS_FEATURE_AVAILABLE = true;
  ContinueSetup continueSetup;
  float sliderAmount = 1;  // time left, 1 to 0
  Tween sliderDT;          // the draining bar
  bool isContinuePressed = false;
  void Awake() override;

  void CheckFreeRevive();
  bool isContinueAvailable(bool requriedBool);
  void ShowContinue();
  void ContinueButton_Click();
  void Cancel_Click();
  void Sucessfull_video();
  void UnSuccessfull_video();
  void ReadData();
  void WriteData();

  bool isWindowOpen() const;

 private:
  void SetBars(float fill);
  void HideAtOnce();
  void ExposeFields();

  Event<>::Subscription videoComplete, videoInComplete;
};
