/*
 * Paces and forwards advertisement requests, and turns the network component's events into game
 * results and analytics reports. Awake subscribes the handlers and Start sets two preload loops
 * going, one for each video format. Requests pass through to Custom_AdNetwork, while CheckAds
 * first weighs ad_counter and ad_timer against the tuning record. Rewarded-video results come back
 * through the handlers, which pass them on and adjust the same pacing state.
 */
#include "monetisation/Custom_Advertisment.h"

#include <algorithm>

#include "config/XML_CONSTANTS.h"
#include "events/GameEvents.h"
#include "localisation/LocalText.h"
#include "monetisation/Custom_AdNetwork.h"
#include "platform/core/Time.h"
#include "platform/ui/NativePopups.h"

void Custom_Advertisment::Awake() {
  // A duplicate must not subscribe, or one completed video would be handled twice and take 60
  // seconds off ad_timer instead of 30.
  if (instance != this) return;
  auto on = [this](const auto& event, void (Custom_Advertisment::*handler)()) {
    // The handle is kept in the member network and goes with the component that the handler points
    // to. Elsewhere a local pointer named network hides this member.
    network.push_back(event->Subscribe([this, handler] { (this->*handler)(); }));
  };
  on(Custom_AdNetwork::onRewardVideoComplete, &Custom_Advertisment::OnRewardVideoComplete);
  on(Custom_AdNetwork::onRewardVideoInComplete, &Custom_Advertisment::OnRewardVideoInComplete);
  on(Custom_AdNetwork::onRewardVideoFailed, &Custom_Advertisment::OnRewardVideoFailed);
  on(Custom_AdNetwork::onRewardVideoClosed, &Custom_Advertisment::OnRewardVideoClosed);
  on(Custom_AdNetwork::onBannerClicked, &Custom_Advertisment::OnBannerClicked);
  on(Custom_AdNetwork::onVideoInterstitialClicked, &Custom_Advertisment::OnInterstitialClicked);
  on(Custom_AdNetwork::onRewardVideoClicked, &Custom_Advertisment::OnRewardVideoClicked);
  // For banners, the load is what gets reported as Displayed.
  on(Custom_AdNetwork::onBannerLoaded, &Custom_Advertisment::OnBannerDisplayed);
  on(Custom_AdNetwork::onVideoInterstitialDisplayed, &Custom_Advertisment::OnInterstitialDisplayed);
  on(Custom_AdNetwork::onRewardVideoDisplayed, &Custom_Advertisment::OnRewardVideoDisplayed);

  EXPOSE(isAdPlaying);
  EXPOSE(isGamePlaying);
  EXPOSE(ad_counter);
  EXPOSE(ad_timer);
  EXPOSE(RewardWaitDuration);
  EXPOSE(AD_GDPR_FLAG);
  EXPOSE_ENUM(rewardType, RewardTypeNames());
  EXPOSE(isIntersitialAllowed);
}

void Custom_Advertisment::Start() {
  // With the default periods, rewarded loads are asked for at about 0, 4, 12 and 20 seconds,
  // interstitials at 8, 18 and 28.
  StartSequence(*this, Preload(true, 4, &Custom_Advertisment::Fetch_Reward_Video, &Custom_Advertisment::rewardCheck));
  StartSequence(*this, Preload(false, 8, &Custom_Advertisment::Fetch_Interstitial, &Custom_Advertisment::videoAdCheck));
}

// Asks with `fetch` every `period` seconds, forever; the first ask comes after `firstWait`, with
// one more at once before it when `fetchFirst`.
Sequence Custom_Advertisment::Preload(bool fetchFirst, float firstWait, void (Custom_Advertisment::*fetch)(),
                                      float Custom_Advertisment::*period) {
  if (auto* self = instance; self && fetchFirst) (self->*fetch)();
  co_await Wait(firstWait);
  // The instance is looked up again after each wait because the component may be gone by then,
  // which ends the loop. The period is also read each turn, so a changed value counts from the
  // next wait.
  while (Custom_Advertisment* self = instance) {
    (self->*fetch)();
    co_await Wait(self->*period);
  }
}

void Custom_Advertisment::Update() {
  // Unscaled time keeps counting even when the game's time scale is zero; isGamePlaying is what
  // stops it.
  if (isGamePlaying) ad_timer += Time::unscaledDeltaTime;
}

void Custom_Advertisment::Show_Reward_Video(REWARD_TYPE type) {
  // Set before the request, because requesters compare rewardType when the result event comes.
  rewardType = type;
  isAdPlaying = true;
  if (auto* network = Custom_AdNetwork::instance) network->Show_Reward_Video();
}

bool Custom_Advertisment::isRewardVideoAvailable(bool /*isForced*/) {
  auto* network = Custom_AdNetwork::instance;
  return network && network->isRewardVideoAvailable();
}

void Custom_Advertisment::Fetch_Reward_Video() {
  // 2 means undecided. A refusal is 0 and still lets loads through; Custom_GDPR tells the network
  // about it separately.
  if (AD_GDPR_FLAG == 2) return;
  if (auto* network = Custom_AdNetwork::instance) network->Fetch_Reward_Video();
}

void Custom_Advertisment::Fetch_Interstitial() {
  if (AD_GDPR_FLAG == 2) return;
  if (auto* network = Custom_AdNetwork::instance) network->Fetch_Interstitial();
}

bool Custom_Advertisment::isInterstitialAvailable() {
  auto* network = Custom_AdNetwork::instance;
  return network && network->isInterstitialAvailable();
}

void Custom_Advertisment::Show_Interstitial() {
  if (auto* network = Custom_AdNetwork::instance) network->Show_Interstitial();
}

void Custom_Advertisment::Load_Banner(BANNER_POSITION bannerPos) {
  if (AD_GDPR_FLAG == 2) return;
  if (bannerPos != BANNER_POSITION::TOP && bannerPos != BANNER_POSITION::BOTTOM) return;
  if (auto* network = Custom_AdNetwork::instance)
    network->Load_Banner(bannerPos == BANNER_POSITION::TOP ? Custom_AdNetwork::Position::TOP
                                                           : Custom_AdNetwork::Position::BOTTOM);
}

void Custom_Advertisment::Show_Banner() {
  if (auto* network = Custom_AdNetwork::instance) network->Show_Banner();
}

void Custom_Advertisment::Hide_Banner() {
  if (auto* network = Custom_AdNetwork::instance) network->Destroy_Banner();
}

void Custom_Advertisment::UpdateGDPR(int32_t flag, bool isEuropeRegion) {
  const int32_t previous = AD_GDPR_FLAG;
  AD_GDPR_FLAG = flag;
  // Only leaving "undecided" starts a load: 2 to 1 fetches at once, 1 to 0 just stores the flag.
  // The flag is stored first because the fetch below returns on 2.
  if (previous != 2) return;
  if (isEuropeRegion && dealyBannerLoadAction.listenerCount() > 0) dealyBannerLoadAction.Invoke();
  Fetch_Reward_Video();
}

bool Custom_Advertisment::CheckAds(int32_t currentLevel) {
  // Counted before any check, so refused chances count too. With FREQUENCY_TYPE 0 and
  // FREQUENCY_NUMBER 3 the third call can show one; if none is loaded, the counter stays at 3 and
  // the fourth call tries again.
  ++ad_counter;
  const XML_CONSTANTS* tuning = XML_CONSTANTS::instance;
  if (!tuning) return false;
  const CONSTATNS& v = tuning->VARIABLE;
  const bool eligible = currentLevel >= v.MIN_LEVEL_FOR_AD && isIntersitialAllowed;
  const bool byCount = ad_counter >= v.FREQUENCY_NUMBER;
  const bool byTime = ad_timer >= v.FREQUENCY_DURATION;
  bool rule = false;
  switch (v.FREQUENCY_TYPE) {
    case 0:
      rule = byCount;
      break;
    case 1:
      rule = byTime;
      break;
    case 2:
      rule = byCount || byTime;
      break;
    default:
      break;
  }
  if (!eligible || !rule || !isInterstitialAvailable()) return false;
  // Both measures restart whichever one let the ad through; otherwise, under type 2, the other
  // could trigger the next ad straight away.
  ad_counter = 0;
  ad_timer = 0;
  Show_Interstitial();
  GameEvents::Publish(InterstitialShown{});
  return true;
}

void Custom_Advertisment::OnRewardVideoComplete() {
  a_onRewardVideoComplete->Invoke();
  // May go below zero: 10 becomes -20, and a FREQUENCY_DURATION of 60 then needs 80 more seconds
  // of play. The counter stops at 0.
  ad_timer -= 30;
  ad_counter = std::max(ad_counter - 1, 0);
  isIntersitialAllowed = false;
}

void Custom_Advertisment::OnRewardVideoInComplete() {
  // Cleared before the listeners run, so they already see the ad as over; after a completed video
  // this is left to OnRewardVideoClosed.
  isAdPlaying = false;
  a_onRewardVideoInComplete->Invoke();
}

void Custom_Advertisment::OnRewardVideoFailed() {
  a_onRewardVideoFailed->Invoke();
  // Retries without waiting for the preload loop's turn; if that fails too, the failure event
  // leads back here.
  InvokeAfter(*this, 2, [] {
    if (auto* self = instance) self->Fetch_Reward_Video();
  });
}

void Custom_Advertisment::OnRewardVideoClosed() { isAdPlaying = false; }

void Custom_Advertisment::OnBannerClicked() { GameEvents::Publish(AdReported{AdFormat::Banner, AdAction::Clicked}); }
void Custom_Advertisment::OnInterstitialClicked() {
  GameEvents::Publish(AdReported{AdFormat::Interstitial, AdAction::Clicked});
}
void Custom_Advertisment::OnRewardVideoClicked() {
  GameEvents::Publish(AdReported{AdFormat::RewardVideo, AdAction::Clicked});
}
void Custom_Advertisment::OnBannerDisplayed() {
  GameEvents::Publish(AdReported{AdFormat::Banner, AdAction::Displayed});
}
void Custom_Advertisment::OnInterstitialDisplayed() {
  GameEvents::Publish(AdReported{AdFormat::Interstitial, AdAction::Displayed});
}
void Custom_Advertisment::OnRewardVideoDisplayed() {
  GameEvents::Publish(AdReported{AdFormat::RewardVideo, AdAction::Displayed});
}

Sequence Custom_Advertisment::WaitForRewardVideo(bool isForced, std::function<void()> ready) {
  NativePopups::ShowBusyIndicator("", "");
  const double until = Time::time + RewardWaitDuration;
  for (;;) {
    co_await NextFrame();
    // Checked before the deadline, so a video that becomes ready on the last frame is used, and
    // even a zero duration gets one check. Nothing is loaded here; the preload loop does that.
    if (instance && instance->isRewardVideoAvailable(isForced)) {
      NativePopups::HideBusyIndicator();
      ready();
      co_return;
    }
    if (Time::time >= until) {
      NativePopups::HideBusyIndicator();
      NativePopups::ShowMessageBox(LocalText::Format(kNoVideoTitle), "", {{"OK", nullptr}});
      co_return;
    }
  }
}
