/*
 * Checks the offer to continue a run: the first is free, later ones need a rewarded video, and
 * declining, expiry or an unrewarded video all end as a cancel. Offer follows the order a caller
 * must keep, settling whether the continue is free, then asking if one is available, then opening
 * the window. The outcome is read from static fields of the manager, and the count of free
 * continues also from the stored settings.
 */
#include <gtest/gtest.h>

#include "economy/Continue_Manager.h"
#include "economy/EconomyGame.h"
#include "events/AnalyticsNames.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/Image.h"

namespace names = analytics_names;

namespace {
using REWARD_TYPE = Custom_Advertisment::REWARD_TYPE;

class ContinueOfferTest : public EconomyGame {
 protected:
  static Continue_Manager& offer() { return *Continue_Manager::instance; }
  bool windowShown() { return IsShown("Canvas/Continue"); }
  size_t videosShown() const { return sdk->Count("ShowRewardedAd"); }
  // Offers a continue as a caller does; false when none is available.
  static bool Offer() {
    offer().CheckFreeRevive();
    if (!offer().isContinueAvailable(false)) return false;
    offer().ShowContinue();
    return true;
  }
};

TEST_F(ContinueOfferTest, TheFirstContinueIsFreeAndEveryLaterOneCostsAVideo) {
  Launch();
  ASSERT_TRUE(Offer());
  EXPECT_TRUE(windowShown());
  EXPECT_EQ(Click("Canvas/Continue/Panel/Continue"), "");
  // Called directly because the window with its button has closed; the counter must stay at 1.
  offer().ContinueButton_Click();  // a second press in one offer does nothing
  EXPECT_FALSE(windowShown());
  EXPECT_EQ(videosShown(), 0u);
  EXPECT_EQ(Continue_Manager::TotalContinueCounter, 1);
  EXPECT_FALSE(Continue_Manager::isCancelPressed);
  Frames(1);
  EXPECT_EQ(StoredSettings::GetInt("TotalContinueCounter", 0), 1);

  // The free one is used, across restarts too: without a video there is no offer.
  CloseAndReopen(60);
  EXPECT_FALSE(Offer());
  // Set after the restart, which installs the ad network anew.
  sdk->rewardedReady = true;
  ASSERT_TRUE(Offer());
  offer().ContinueButton_Click();
  EXPECT_EQ(videosShown(), 1u);
  EXPECT_EQ(Custom_Advertisment::instance->rewardType, REWARD_TYPE::CONTINUE);
  EXPECT_EQ(Services(names::RewardVideo(RewardPlacement::Continue).attribution),
            (std::vector<std::string>{"attribution", "appAnalytics"}));
  EXPECT_TRUE(windowShown());  // until the video reports
  FinishVideo(true);
  EXPECT_FALSE(windowShown());
  EXPECT_FALSE(Continue_Manager::isCancelPressed);
  // A continue paid for with a video leaves the counter alone; it moved only for the free one.
  EXPECT_EQ(Continue_Manager::TotalContinueCounter, 1);
}

TEST_F(ContinueOfferTest, TheBarsDrainFromTheFirstSecondToTheFifthAndTheOfferExpiresAsDeclined) {
  Launch();
  ASSERT_TRUE(Offer());
  const Image* bar = offer().continueSetup.slider;
  Advance(0.9);
  EXPECT_FLOAT_EQ(bar->fillAmount, 1);
  // The bar stays full for one second and then empties over four, so at 3 s it holds 1 - (3 - 1) /
  // 4 = 0.5. The next 2.1 s pass the fifth second.
  Advance(2.1);  // 3 s in: half-way
  EXPECT_NEAR(bar->fillAmount, 0.5, 0.02);
  EXPECT_NEAR(offer().continueSetup.slider_energy->fillAmount, 0.5, 0.02);
  EXPECT_FALSE(Continue_Manager::isCancelPressed);
  Advance(2.1);
  EXPECT_TRUE(Continue_Manager::isCancelPressed);
  Advance(0.3);
  EXPECT_FALSE(windowShown());
}

TEST_F(ContinueOfferTest, NoThanksOrAVideoWithoutRewardDeclines) {
  Launch();
  ASSERT_TRUE(Offer());
  EXPECT_EQ(Click("Canvas/Continue/Panel/Cancel"), "");
  EXPECT_TRUE(Continue_Manager::isCancelPressed);
  // Taken right after the cancel; were the countdown still running, the next three seconds would
  // change it.
  const float left = offer().sliderAmount;
  Advance(3);
  EXPECT_FALSE(windowShown());
  EXPECT_FLOAT_EQ(offer().sliderAmount, left);  // the bar stopped

  Continue_Manager::TotalContinueCounter = 1;  // the free one is used
  Continue_Manager::isFreeRevive = false;
  sdk->rewardedReady = true;
  ASSERT_TRUE(Offer());
  // Opening a new offer clears the cancel left by the previous one.
  EXPECT_FALSE(Continue_Manager::isCancelPressed);
  offer().ContinueButton_Click();
  FinishVideo(false);
  EXPECT_FALSE(windowShown());
  EXPECT_TRUE(Continue_Manager::isCancelPressed);
}

TEST_F(ContinueOfferTest, NoOfferIsAvailableWhileTheFeatureIsOff) {
  Launch();
  // A free continue and a ready video are both at hand, so only this switch can be what refuses
  // the offer.
  offer().IS_FEATURE_AVAILABLE = false;
  sdk->rewardedReady = true;
  offer().CheckFreeRevive();
  EXPECT_TRUE(Continue_Manager::isFreeRevive);
  EXPECT_FALSE(offer().isContinueAvailable(true));
}
}  // namespace
