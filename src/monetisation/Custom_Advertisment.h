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

#include "platform/animation/Sequence.h"
#include "platform/core/Event.h"
#include "platform/core/SceneSingleton.h"

class Custom_Advertisment : public SceneSingleton<Custom_Advertisment> {
 public:
  enum class REWARD_TYPE : int32_t {
    CONTINUE = 0,
    COINEARN = 1,
    CHARACTER_EARN = 2,
    BOOSTERS = 3,
    OFFLINE_EARN = 4,
    GAMEOVER_COIN_EARN = 5,
    SKIP_CHALLENGE = 6,
    THEME_EARN = 7
  };
  enum class BANNER_POSITION : int32_t { TOP = 0, BOTTOM = 1 };
  static const std::vector<std::string>& RewardTypeNames();

  using BANNERLOADED = Event<>;
  using BANNERFAILED = Event<>;
  using VIDEOINTERSTITIALSTARTED = Event<>;
  using VIDEOINTERSTITIALCLOSED = Event<>;
  using REWARDVIDEOSTARTED = Event<>;
  using REWARDVIDEOCLOSED = Event<>;
  using REWARDVIDEOCOMPLETE = Event<>;
  using REWARDVIDEOINCOMPLETE = Event<>;
  using REWARDVIDEOFAILED = Event<>;

  static inline BANNERLOADED a_onBannerLoaded;                          // declared; never raised
  static inline BANNERFAILED a_onBannerFailed;                          // declared; never raised
  static inline VIDEOINTERSTITIALSTARTED a_onVideoInterstitialStarted;  // declared; never raised
  static inline VIDEOINTERSTITIALCLOSED a_onVideoInterstitialClosed;    // declared; never raised
  static inline REWARDVIDEOSTARTED a_onRewardVideoStarted;              // declared; never raised
  static inline REWARDVIDEOCLOSED a_onRewardVideoClosed;                // declared; never raised
  static inline REWARDVIDEOCOMPLETE a_onRewardVideoComplete;            // the player earned the reward
  static inline REWARDVIDEOINCOMPLETE a_onRewardVideoInComplete;        // a video ended without one
  static inline REWARDVIDEOFAILED a_onRewardVideoFailed;                // a rewarded video failed to load
  static inline bool isAdPlaying = false;    // a rewarded video was asked for and has not closed
  static inline bool isGamePlaying = false;  // a level is being played (the game flow sets it)
  static inline int32_t ad_counter = 0;      // interstitial opportunities since the last interstitial
  static inline float ad_timer = 0;          // seconds of play since the last interstitial
  static inline float RewardWaitDuration = 20;
  static inline int32_t AD_GDPR_FLAG = 2;  // the consent state as last handed over

  REWARD_TYPE rewardType = REWARD_TYPE::CONTINUE;
  Event<> dealyBannerLoadAction;  // consent left "undecided" inside the consent region
  bool isIntersitialAllowed = true;
  float rewardCheck = 8;    // seconds between rewarded loads
  float videoAdCheck = 10;  // seconds between interstitial loads

  ~Custom_Advertisment() override;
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
