#pragma once
// The only component that talks to the ad network. It picks the set of ad-unit identifiers,
// initialises the network, hands the network's consent-dialog answer to Custom_GDPR, passes
// load, show and banner requests through, and turns the network's callbacks into the game's
// own no-argument events, to which Custom_Advertisment listens. Loads are refused until the
// network has initialised and while the player's consent is undecided.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "monetisation/MonetisationState.h"
#include "platform/animation/Sequence.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Event.h"
#include "platform/core/SceneSingleton.h"
#include "platform/core/StateField.h"

// One set of identifiers, set on the scene (from the build configuration).
struct ID_CONTAINER {
  std::string Description;
  std::string SDK_KEY;  // the ad-network account key
  std::string _Banner_ID;
  std::string _Interstitial_ID;
  std::string _RewardVideo_ID;
  std::string _Mediation_App_ID;  // a mediation partner's application; not read by the game

  bool operator==(const ID_CONTAINER&) const = default;
};

class Custom_AdNetwork : public SceneSingleton<Custom_AdNetwork> {
 public:
#define CUSTOM_ADNETWORK_POSITION_MEMBERS(X) X(TOP) X(BOTTOM)
  BRIMFOLD_CLASS_ENUM(Position, int32_t, CUSTOM_ADNETWORK_POSITION_MEMBERS, PositionNames)

  bool isTestSuiteActive = false;               // open the mediation debugger right after initialisation
  std::vector<ID_CONTAINER> _ID_CONTAINER_IOS;  // the other mobile platform's sets; not used here
  std::vector<ID_CONTAINER> _ID_CONTAINER_ANDROID;
  std::vector<ID_CONTAINER> _ACTIVE_ID_CONTAINER;
  int32_t activeContainerIndex = 0;
  std::string activeSDK_Key, activeBannerID, activeRewardID, activeInterstitialID;

  Event<> onSdkInitialized;  // the ad-network variables listen

  static constexpr StateField<&MonetisationState::onBannerLoaded> onBannerLoaded{};
  static constexpr StateField<&MonetisationState::onBannerFailed> onBannerFailed{};
  static constexpr StateField<&MonetisationState::onBannerClicked> onBannerClicked{};
  static constexpr StateField<&MonetisationState::onVideoInterstitialStarted> onVideoInterstitialStarted{};
  static constexpr StateField<&MonetisationState::onVideoInterstitialClosed> onVideoInterstitialClosed{};
  static constexpr StateField<&MonetisationState::onVideoInterstitialClicked> onVideoInterstitialClicked{};
  static constexpr StateField<&MonetisationState::onVideoInterstitialDisplayed> onVideoInterstitialDisplayed{};
  static constexpr StateField<&MonetisationState::onRewardVideoStarted> onRewardVideoStarted{};
  static constexpr StateField<&MonetisationState::onRewardVideoClosed> onRewardVideoClosed{};
  static constexpr StateField<&MonetisationState::onRewardVideoDisplayed> onRewardVideoDisplayed{};
  static constexpr StateField<&MonetisationState::onRewardVideoComplete> onRewardVideoComplete{};
  // A rewarded video left the screen without paying, or could not be shown at all.
  static constexpr StateField<&MonetisationState::onRewardVideoInComplete> onRewardVideoInComplete{};
  static constexpr StateField<&MonetisationState::onRewardVideoFailed> onRewardVideoFailed{};
  static constexpr StateField<&MonetisationState::onRewardVideoClicked> onRewardVideoClicked{};

  bool isBannerLoaded = false;  // never cleared during the run
  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool /*paused*/) override {}

  void Fetch_Reward_Video();
  void Fetch_Interstitial();
  bool isRewardVideoAvailable();
  bool isInterstitialAvailable();
  void Show_Reward_Video();
  void Show_Interstitial();
  void Load_Banner(Position pos);
  void Show_Banner();
  void Hide_Banner();
  void Destroy_Banner();
  void GrantConsent();
  void RevokeConsent();
  // 0 undetermined and 2 does-not-apply: the player is outside the consent region; 1: inside.
  void Check_GDPR_Dialog(int32_t consentStatus);
  void ShowTestSuite();
  void OnSdkInitializedEvent(int32_t consentStatus);

 private:
  // Spaces out of the identifiers; empty and repeated sets out of the list.
  void CleanIdentifierSets();
  bool LoadsAllowed() const;
  Sequence FetchRewardAfter(float seconds);

  // A video on screen that has not paid yet: hidden then means "not completed".
  bool rewardPending = false;
  // The subscriptions to the network's callbacks, of their several types; they go with the
  // component.
  std::vector<std::shared_ptr<void>> networkSubscriptions;
};
