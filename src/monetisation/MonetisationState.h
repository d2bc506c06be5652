#pragma once
// The class-wide values of the game's monetisation classes for one engine (see EnginePart): each class
// reads and writes them under its own names, and every engine starts from the defaults written here.
#include <cstdint>

#include "platform/core/EnginePart.h"
#include "platform/core/Event.h"

struct MonetisationState : EnginePart<MonetisationState> {
  // Custom_AdNetwork
  Event<> onBannerLoaded;
  Event<> onBannerFailed;
  Event<> onBannerClicked;
  Event<> onVideoInterstitialStarted;  // never raised
  Event<> onVideoInterstitialClosed;
  Event<> onVideoInterstitialClicked;
  Event<> onVideoInterstitialDisplayed;
  Event<> onRewardVideoStarted;  // never raised
  Event<> onRewardVideoClosed;
  Event<> onRewardVideoDisplayed;
  Event<> onRewardVideoComplete;
  Event<> onRewardVideoInComplete;
  Event<> onRewardVideoFailed;
  Event<> onRewardVideoClicked;
  // Custom_Advertisment
  Event<> a_onBannerLoaded;              // declared; never raised
  Event<> a_onBannerFailed;              // declared; never raised
  Event<> a_onVideoInterstitialStarted;  // declared; never raised
  Event<> a_onVideoInterstitialClosed;   // declared; never raised
  Event<> a_onRewardVideoStarted;        // declared; never raised
  Event<> a_onRewardVideoClosed;         // declared; never raised
  Event<> a_onRewardVideoComplete;       // the player earned the reward
  Event<> a_onRewardVideoInComplete;     // a video ended without one
  Event<> a_onRewardVideoFailed;         // a rewarded video failed to load
  bool isAdPlaying = false;              // a rewarded video was asked for and has not closed
  bool isGamePlaying = false;            // a level is being played (the game flow sets it)
  int32_t ad_counter = 0;                // interstitial opportunities since the last interstitial
  float ad_timer = 0;                    // seconds of play since the last interstitial
  float RewardWaitDuration = 20;
  int32_t AD_GDPR_FLAG = 2;  // the consent state as last handed over
  // Custom_Ad_AB_Test
  Event<> onVariablesApplied;  // the end of every pass
  // Custom_GDPR
  int32_t GDPR_FLAG = 2;
  bool isEuropeRegion = false;
};
