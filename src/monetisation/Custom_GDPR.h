#pragma once
// The player's data-protection consent for advertising: a stored three-state flag (2 undecided,
// 1 accepted, 0 rejected), the consent window with its analytics and advertising switches and
// its accept / reject buttons, and the privacy button on the settings window that reopens it.
// When the ad network reports whether consent rules apply, a player outside the region is
// accepted on their behalf; inside it the window opens by itself while undecided. Every
// decision goes to the ad network and the advertising facade; until one exists, no ad loads.
#include <cstdint>
#include <optional>

#include "monetisation/MonetisationState.h"
#include "platform/core/ObjectHandle.h"
#include "platform/core/SceneSingleton.h"
#include "platform/core/StateField.h"
#include "platform/storage/SettingKey.h"

class Custom_GDPR : public SceneSingleton<Custom_GDPR> {
 public:
  static inline const SettingKey<int32_t> kGDPR_FLAG{"GDPR_FLAG", SettingStore::Plain, 2, SettingBounds{0, 2}};
  static inline const SettingKey<int32_t> kIsAnalytics_Flag{"isAnalytics_Flag", SettingStore::Plain, 1};
  static inline const SettingKey<int32_t> kIsAdvertisment_Flag{"isAdvertisment_Flag", SettingStore::Plain, 1};

  ComponentHandle analyticsToggle;     // Toggle of the consent window
  ComponentHandle advertismentToggle;  // Toggle of the consent window
  static constexpr StateField<&MonetisationState::GDPR_FLAG> GDPR_FLAG{};
  bool isAnalytics_Flag = true;
  bool isAdvertisment_Flag = true;
  ComponentHandle privacyButton;  // Button on the settings window; its click opens the consent window
  ObjectHandle acceptBtn, rejectBtn;
  static constexpr StateField<&MonetisationState::isEuropeRegion> isEuropeRegion{};
  void Awake() override;
  void Start() override;

  // The ad network's region answer, once per launch when it has initialised.
  void CheckForDialog(std::optional<bool> isEurope);
  void GDPR_Accept();
  void GDPR_Reject();
  void AnaltyicsChange();
  void AdvertismentChange();
  // Offers accept when both switches are on, otherwise reject.
  void CheckGDRP();
  void Set_UI_Items();

 private:
  void WriteData();
  void SetShown(ObjectHandle object, bool shown);
};
