/*
 * Keeps the player's consent answer and passes it to the ad components. Awake restores the stored
 * answer, CheckForDialog asks or accepts according to region, and accepting or rejecting saves the
 * flag before telling Custom_AdNetwork and then Custom_Advertisment. The two toggles are stored
 * beside the flag without changing it; they decide which answer button is shown.
 */
#include "monetisation/Custom_GDPR.h"

#include "monetisation/Custom_AdNetwork.h"
#include "monetisation/Custom_Advertisment.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "ui/ToggleAnimation.h"

void Custom_GDPR::Awake() {
  if (instance != this) return;
  GDPR_FLAG = kGDPR_FLAG.GetOr(GDPR_FLAG);
  isAnalytics_Flag = kIsAnalytics_Flag.Get() == 1;
  isAdvertisment_Flag = kIsAdvertisment_Flag.Get() == 1;
  Custom_Advertisment::AD_GDPR_FLAG = GDPR_FLAG;

  EXPOSE(GDPR_FLAG);
  EXPOSE(isAnalytics_Flag);
  EXPOSE(isAdvertisment_Flag);
  EXPOSE(isEuropeRegion);
}

void Custom_GDPR::Start() { Set_UI_Items(); }

void Custom_GDPR::SetShown(ObjectHandle object, bool shown) {
  if (GameObject* o = scene().Get(object)) o->SetActive(shown);
}

void Custom_GDPR::CheckForDialog(std::optional<bool> isEurope) {
  Button* privacy = scene().Get<Button>(privacyButton);
  if (privacy) privacy->gameObject().SetActive(false);
  if (isEurope.value_or(false)) {
    isEuropeRegion = true;
    if (privacy) privacy->gameObject().SetActive(true);
    // Only an undecided player (2) is asked straight away; with a stored 0 or 1 the button just
    // stays visible.
    if (GDPR_FLAG == 2 && privacy) privacy->RaiseClick();
    return;
  }
  GDPR_Accept();
}

void Custom_GDPR::WriteData() {
  kGDPR_FLAG.Set(GDPR_FLAG);
  kIsAnalytics_Flag.Set(isAnalytics_Flag ? 1 : 0);
  kIsAdvertisment_Flag.Set(isAdvertisment_Flag ? 1 : 0);
}

void Custom_GDPR::GDPR_Accept() {
  GDPR_FLAG = 1;
  WriteData();
  // The network must have the consent first, because UpdateGDPR may start a load at once.
  if (auto* network = Custom_AdNetwork::instance) network->GrantConsent();
  if (auto* ads = Custom_Advertisment::instance) ads->UpdateGDPR(1, isEuropeRegion);
}

void Custom_GDPR::GDPR_Reject() {
  GDPR_FLAG = 0;
  WriteData();
  if (auto* network = Custom_AdNetwork::instance) network->RevokeConsent();
  if (auto* ads = Custom_Advertisment::instance) ads->UpdateGDPR(0, isEuropeRegion);
}

void Custom_GDPR::AnaltyicsChange() {
  if (const Toggle* t = scene().Get<Toggle>(analyticsToggle)) isAnalytics_Flag = t->isOn();
  WriteData();
  CheckGDRP();
}

void Custom_GDPR::AdvertismentChange() {
  if (const Toggle* t = scene().Get<Toggle>(advertismentToggle)) isAdvertisment_Flag = t->isOn();
  WriteData();
  CheckGDRP();
}

void Custom_GDPR::CheckGDRP() {
  // One answer button shows at a time: analytics on with advertising off gives the reject button.
  const bool both = isAnalytics_Flag && isAdvertisment_Flag;
  SetShown(acceptBtn, both);
  SetShown(rejectBtn, !both);
}

void Custom_GDPR::Set_UI_Items() {
  for (auto [handle, on] :
       {std::pair{analyticsToggle, isAnalytics_Flag}, std::pair{advertismentToggle, isAdvertisment_Flag}}) {
    Toggle* t = scene().Get<Toggle>(handle);
    if (!t) continue;
    // Set silently, so the change handlers run below, after both toggles are in place; the
    // animation therefore has to be told by hand.
    t->SetIsOnWithoutNotify(on);
    if (auto* anim = t->GetComponent<ToggleAnimation>()) anim->OnTargetToggleValueChanged(on);
  }
  AnaltyicsChange();
  AdvertismentChange();
}
