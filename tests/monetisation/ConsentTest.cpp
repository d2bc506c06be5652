/*
 * Plays the whole game against a recording ad network and checks how the answer given at
 * initialisation steers the consent window, the stored flags and ad loading. Launch builds the
 * scene and delivers that answer, 1 or 2 in these tests; the tests then click through the window
 * and read Custom_GDPR's static flag, StoredSettings and the calls the recording has counted.
 * Anything a test wants already stored must be written before Launch.
 */
#include <gtest/gtest.h>

#include "monetisation/Custom_Advertisment.h"
#include "monetisation/Custom_GDPR.h"
#include "platform/core/Scene.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/RecordingAdNetwork.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiScreen.h"
#include "scene/GameScene.h"
#include "support/HeadlessFixture.h"

namespace {
constexpr const char* kConsent = "Canvas/Consent";
constexpr const char* kPrivacy = "Canvas/Settings/Panel/Privacy";

// The whole game over a recording ad network that initialises with `dialog` one second in.
class ConsentTest : public HeadlessFixture {
 protected:
  // The recording goes in before the scene is built, so calls made during start-up are counted
  // too. The initialized flag is set before the event, so a listener that asks the network during
  // the callback finds it ready.
  void Launch(int32_t dialog) {
    sdk = &RecordAds();
    GameScene::Build(scene());
    Advance(1);
    sdk->initialized = true;
    AdNetwork::events().onSdkInitialized.Invoke(dialog);
    Advance(0.5);
  }
  // Launch points sdk at a new recording, so counts start again with the new engine.
  void Relaunch(int32_t dialog) {
    StartEngine();
    Launch(dialog);
  }
  // A missing object reads as not shown. Every ancestor must be active as well, unlike in the
  // activeSelf checks.
  bool Shown(const char* path) {
    GameObject* o = scene().Find(path);
    return o && o->activeInHierarchy();
  }
  size_t Loads() const { return sdk->Count("LoadRewardedAd") + sdk->Count("LoadInterstitial"); }

  RecordingAdNetwork* sdk = nullptr;
};
}  // namespace

TEST_F(ConsentTest, OutsideTheRegionTheFirstLaunchAcceptsAndLoads) {
  Launch(2);
  EXPECT_EQ(Custom_GDPR::GDPR_FLAG, 1);
  EXPECT_EQ(StoredSettings::GetInt("GDPR_FLAG"), 1);
  EXPECT_FALSE(Shown(kConsent));
  EXPECT_EQ(scene().Find(kPrivacy)->activeSelf(), false);
  EXPECT_GT(sdk->Count("LoadRewardedAd"), 0u);
  EXPECT_EQ(sdk->Count("SetHasUserConsent true"), 1u);
}

TEST_F(ConsentTest, InsideTheRegionNothingLoadsUntilThePlayerChooses) {
  Launch(1);
  EXPECT_TRUE(Shown(kConsent));
  // 2 stands for undecided, beside 0 for refused and 1 for accepted.
  EXPECT_EQ(Custom_GDPR::GDPR_FLAG, 2);
  Advance(30);  // the preload loops keep asking
  EXPECT_EQ(Loads(), 0u);
  EXPECT_EQ(sdk->Count("CreateBanner"), 0u);  // the start-up banner came and went undecided
  // With one switch off only reject is offered.
  ASSERT_EQ(Click("Canvas/Consent/Panel/Advertising/Toggle"), "");
  EXPECT_FALSE(scene().Find("Canvas/Consent/Panel/Accept")->activeSelf());
  ASSERT_EQ(Click("Canvas/Consent/Panel/Reject"), "");
  Advance(0.5);
  EXPECT_EQ(Custom_GDPR::GDPR_FLAG, 0);
  // The click above turned the advertising switch off, and rejecting stores it that way.
  EXPECT_EQ(StoredSettings::GetInt("isAdvertisment_Flag"), 0);
  EXPECT_FALSE(Shown(kConsent));
  EXPECT_GT(sdk->Count("LoadRewardedAd"), 0u);  // a refusal still lets ads load
  EXPECT_EQ(sdk->Count("SetHasUserConsent false"), 1u);
}

TEST_F(ConsentTest, AStoredDecisionInTheRegionLoadsAndKeepsThePrivacyButton) {
  StoredSettings::SetInt("GDPR_FLAG", 0);
  StoredSettings::SetInt("isAnalytics_Flag", 0);
  Launch(1);
  EXPECT_FALSE(Shown(kConsent));
  EXPECT_TRUE(scene().Find(kPrivacy)->activeSelf());
  EXPECT_TRUE(Custom_GDPR::isEuropeRegion);
  Advance(5);
  EXPECT_GT(Loads(), 0u);
  // The switches show what was stored; the privacy button reopens the window.
  EXPECT_FALSE(scene().Find("Canvas/Consent/Panel/Analytics/Toggle")->GetComponent<Toggle>()->isOn());
  ASSERT_EQ(Click("Canvas/MainMenu/MenuButtons/Settings"), "");
  Advance(0.5);
  ASSERT_EQ(Click(kPrivacy), "");
  Advance(0.5);
  EXPECT_TRUE(Shown(kConsent));
  EXPECT_TRUE(scene().Find("Canvas/Consent/Panel/Reject")->activeSelf());
  // Analytics starts off from its stored 0, so this click turns it on; Accept can then be clicked
  // and moves the flag from 0 to 1.
  ASSERT_EQ(Click("Canvas/Consent/Panel/Analytics/Toggle"), "");
  ASSERT_EQ(Click("Canvas/Consent/Panel/Accept"), "");
  EXPECT_EQ(Custom_GDPR::GDPR_FLAG, 1);
  Relaunch(1);
  EXPECT_EQ(Custom_GDPR::GDPR_FLAG, 1);
  // The ad side has a flag of its own, which must agree with the stored decision after a restart.
  EXPECT_EQ(Custom_Advertisment::AD_GDPR_FLAG, 1);
  EXPECT_FALSE(Shown(kConsent));
}
