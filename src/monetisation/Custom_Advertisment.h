#pragma once
// The one component through which the game asks for advertisements. It keeps the interstitial
// pacing state, owns the rewarded video's reward type and the rewarded-video result events the
// economy and store screens listen to, preloads both formats in two endless loops, loads only
// once the player's consent is decided, and forwards every request to Custom_AdNetwork. The
// network's display and click reports become analytics events. Nothing of it is stored.
//
// Rewarded videos: a requester subscribes to a_onRewardVideoComplete when it is created, asks
// isRewardVideoAvailable, calls Show_Reward_Video with its own REWARD_TYPE, and grants its
// reward only when rewardType equals that type when the event comes.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "monetisation/MonetisationState.h"
#include "platform/animation/Sequence.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Event.h"
#include "platform/core/SceneSingleton.h"
#include "platform/core/StateField.h"

class Custom_Advertisment : public SceneSingleton<Custom_Advertisment> {
 public:
#define CUSTOM_ADVERTISMENT_REWARD_TYPE_MEMBERS(X) \
  X(CONTINUE)                                      \
  X(COINEARN) X(CHARACTER_EARN) X(BOOSTERS) X(OFFLINE_EARN) X(GAMEOVER_COIN_EARN) X(SKIP_CHALLENGE) X(THEME_EARN)
  BRIMFOLD_CLASS_ENUM(REWARD_TYPE, int32_t, CUSTOM_ADVERTISMENT_REWARD_TYPE_MEMBERS, RewardTypeNames)
  enum class BANNER_POSITION : int32_t { TOP = 0, BOTTOM = 1 };

  using BANNERLOADED = Event<>;
  using BANNERFAILED = Event<>;
  using VIDEOINTERSTITIALSTARTED = Event<>;
  using VIDEOINTERSTITIALCLOSED = Event<>;
  using REWARDVIDEOSTARTED = Event<>;
  using REWARDVIDEOCLOSED = Event<>;
  using REWARDVIDEOCOMPLETE = Event<>;
  using REWARDVIDEOINCOMPLETE = Event<>;
  using REWARDVIDEOFAILED = Event<>;

  static constexpr StateField<&MonetisationState::a_onBannerLoaded> a_onBannerLoaded{};
  static constexpr StateField<&MonetisationState::a_onBannerFailed> a_onBannerFailed{};
  static constexpr StateField<&MonetisationState::a_onVideoInterstitialStarted> a_onVideoInterstitialStarted{};
  static constexpr StateField<&MonetisationState::a_onVideoInterstitialClosed> a_onVideoInterstitialClosed{};
  static constexpr StateField<&MonetisationState::a_onRewardVideoStarted> a_onRewardVideoStarted{};
  static constexpr StateField<&MonetisationState::a_onRewardVideoClosed> a_onRewardVideoClosed{};
  static constexpr StateField<&MonetisationState::a_onRewardVideoComplete> a_onRewardVideoComplete{};
  static constexpr StateField<&MonetisationState::a_onRewardVideoInComplete> a_onRewardVideoInComplete{};
  static constexpr StateField<&MonetisationState::a_onRewardVideoFailed> a_onRewardVideoFailed{};
  static constexpr StateField<&MonetisationState::isAdPlaying> isAdPlaying{};
  static constexpr StateField<&MonetisationState::isGamePlaying> isGamePlaying{};
  static constexpr StateField<&MonetisationState::ad_counter> ad_counter{};
  static constexpr StateField<&MonetisationState::ad_timer> ad_timer{};
  static constexpr StateField<&MonetisationState::RewardWaitDuration> RewardWaitDuration{};
  static constexpr StateField<&MonetisationState::AD_GDPR_FLAG> AD_GDPR_FLAG{};

  REWARD_TYPE rewardType = REWARD_TYPE::CONTINUE;
  Event<> dealyBannerLoadAction;  // consent left "undecided" inside the consent region
  bool isIntersitialAllowed = true;
  float rewardCheck = 8;    // seconds between rewarded loads
  float videoAdCheck = 10;  // seconds between interstitial loads
  void Awake() override;
  void Start() override;
  void Update() override;

  void Show_Reward_Video(REWARD_TYPE type);
  bool isRewardVideoAvailable(bool isForced);
  // The wait for a rewarded video that is not ready yet: behind the busy indicator for up to
  // RewardWaitDuration seconds; calls `ready` once one is, else says none is available.
  static Sequence WaitForRewardVideo(bool isForced, std::function<void()> ready);
  static constexpr const char* kNoVideoTitle = "Sorry, video not available right now";
  void Fetch_Reward_Video();
  void Fetch_Interstitial();
  bool isInterstitialAvailable();
  void Show_Interstitial();
  void Load_Banner(BANNER_POSITION bannerPos);
  void Show_Banner();
  void Hide_Banner();
  void UpdateGDPR(int32_t flag, bool isEuropeRegion);
  // One interstitial opportunity (the game flow offers one as the player moves on to the
  // next level): counts it, and shows an interstitial when the tuning record's pacing rule
  // and the level allow. Answers whether one was shown.
  bool CheckAds(int32_t currentLevel);

  void OnRewardVideoComplete();
  void OnRewardVideoInComplete();
  void OnRewardVideoFailed();
  void OnRewardVideoClosed();
  void OnBannerClicked();
  void OnInterstitialClicked();
  void OnRewardVideoClicked();
  void OnBannerDisplayed();
  void OnInterstitialDisplayed();
  void OnRewardVideoDisplayed();

 private:
  static Sequence Preload(bool fetchFirst, float firstWait, void (Custom_Advertisment::*fetch)(),
                          float Custom_Advertisment::*period);

  std::vector<Event<>::Subscription> network;
};
