/*
 * Connects the game to the ad network service: it picks one set of ad-unit identifiers, starts the
 * service and passes its events on as the game's own. Awake subscribes to the network's events,
 * and Start then cleans the identifier sets, copies the chosen one into the active fields and
 * initialises the service. The initialised event leads to the consent dialog check and the first
 * rewarded load, and each closed rewarded video leads to the next load. The load, show and banner
 * calls all use the identifiers that Start chose.
 */
#include "monetisation/Custom_AdNetwork.h"

#include <algorithm>

#include "monetisation/Custom_Advertisment.h"
#include "monetisation/Custom_GDPR.h"
#include "platform/core/Log.h"
#include "platform/services/AdNetwork.h"

namespace {
template <class... Args, class F>
std::shared_ptr<void> Keep(Event<Args...>& event, F handler) {
  // The shared_ptr<void> hides the event's argument types, so subscriptions to different events
  // fit in one list, yet it still destroys each one as its real type.
  return std::make_shared<typename Event<Args...>::Subscription>(event.Subscribe(std::move(handler)));
}

void RemoveSpaces(std::string& s) { std::erase(s, ' '); }

// A set with just one of the four fields filled in is not empty and is kept.
bool IsEmpty(const ID_CONTAINER& c) {
  return c.SDK_KEY.empty() && c._Banner_ID.empty() && c._Interstitial_ID.empty() && c._RewardVideo_ID.empty();
}

void Raise(const Event<>& event) { event.Invoke(); }
}  // namespace

void Custom_AdNetwork::Awake() {
  // Only the current instance subscribes; a second one would raise every game event twice.
  if (instance != this) return;
  AdNetworkEvents& ev = AdNetwork::events();
  auto& subs = networkSubscriptions;
  subs.push_back(Keep(ev.onSdkInitialized, [this](int32_t state) { OnSdkInitializedEvent(state); }));
  subs.push_back(Keep(ev.onBannerLoaded, [this](const std::string&) {
    // Set before the listeners run, so a listener that calls Load_Banner does not create a second
    // banner.
    isBannerLoaded = true;
    Raise(onBannerLoaded);
    Show_Banner();
  }));
  subs.push_back(Keep(ev.onBannerLoadFailed, [](const std::string&, int32_t) { Raise(onBannerFailed); }));
  subs.push_back(Keep(ev.onBannerClicked, [](const std::string&) { Raise(onBannerClicked); }));
  subs.push_back(Keep(ev.onInterstitialLoaded, [](const std::string&) {}));
  subs.push_back(Keep(ev.onInterstitialHidden, [](const std::string&) { Raise(onVideoInterstitialClosed); }));
  subs.push_back(Keep(ev.onInterstitialClicked, [](const std::string&) { Raise(onVideoInterstitialClicked); }));
  subs.push_back(Keep(ev.onInterstitialDisplayed, [](const std::string&) { Raise(onVideoInterstitialDisplayed); }));
  subs.push_back(Keep(ev.onRewardedLoaded, [](const std::string&) {}));
  subs.push_back(Keep(ev.onRewardedLoadFailed, [](const std::string&, int32_t) { Raise(onRewardVideoFailed); }));
  subs.push_back(Keep(ev.onRewardedDisplayed, [this](const std::string&) {
    // rewardPending spans one video, from its display to its reward or its closing. Paid:
    // displayed sets it, the reward clears it and raises onRewardVideoComplete, and hidden finds
    // it false and raises only onRewardVideoClosed. Not paid: hidden finds it still true and
    // raises onRewardVideoInComplete, then onRewardVideoClosed.
    rewardPending = true;
    Raise(onRewardVideoDisplayed);
  }));
  subs.push_back(Keep(ev.onRewardedDisplayFailed, [](const std::string&, int32_t) { Raise(onRewardVideoInComplete); }));
  subs.push_back(Keep(ev.onRewardedReceivedReward, [this](const std::string&, const std::string&, int32_t) {
    if (!rewardPending) return;  // one reward per video
    rewardPending = false;
    Raise(onRewardVideoComplete);
  }));
  subs.push_back(Keep(ev.onRewardedClicked, [](const std::string&) { Raise(onRewardVideoClicked); }));
  subs.push_back(Keep(ev.onRewardedHidden, [this](const std::string&) {
    // Closed before it paid: the requesters' "not completed" handlers hear of it first.
    if (std::exchange(rewardPending, false)) Raise(onRewardVideoInComplete);
    Raise(onRewardVideoClosed);
    // The next video is requested once the closing handlers have run and a short wait has passed.
    StartSequence(*this, FetchRewardAfter(0.2f));
  }));

  // Start reads activeContainerIndex and the initialised handler reads isTestSuiteActive, so a new
  // value has to be set before they run to take effect there.
  EXPOSE(isTestSuiteActive);
  EXPOSE(activeContainerIndex);
  EXPOSE_READONLY(activeSDK_Key);
  EXPOSE_READONLY(activeBannerID);
  EXPOSE_READONLY(activeRewardID);
  EXPOSE_READONLY(activeInterstitialID);
  EXPOSE_READONLY(isBannerLoaded);
}

// Drops empty and repeated sets while keeping the choice on the same set, whose index may shift.
// With sets {empty, A, A, B} and index 3, B is remembered, the list becomes {A, B} and the index
// becomes 1.
void Custom_AdNetwork::CleanIdentifierSets() {
  const bool inRange =
      activeContainerIndex >= 0 && activeContainerIndex < static_cast<int32_t>(_ACTIVE_ID_CONTAINER.size());
  // Spaces go first, so that an identifier made only of spaces counts as empty and sets that
  // differ only in those spaces count as repeats.
  for (ID_CONTAINER& c : _ACTIVE_ID_CONTAINER) {
    RemoveSpaces(c._Banner_ID);
    RemoveSpaces(c._Interstitial_ID);
    RemoveSpaces(c._RewardVideo_ID);
  }
  // Held as a copy, because the list it comes from is replaced below.
  std::optional<ID_CONTAINER> chosen;
  if (inRange && !IsEmpty(_ACTIVE_ID_CONTAINER[static_cast<size_t>(activeContainerIndex)]))
    chosen = _ACTIVE_ID_CONTAINER[static_cast<size_t>(activeContainerIndex)];
  // The first of equal sets stays, and the order of the rest is kept.
  std::vector<ID_CONTAINER> kept;
  for (const ID_CONTAINER& c : _ACTIVE_ID_CONTAINER)
    if (!IsEmpty(c) && std::find(kept.begin(), kept.end(), c) == kept.end()) kept.push_back(c);
  if (kept.size() != _ACTIVE_ID_CONTAINER.size())
    Log::Warning("Ad-unit identifier sets: " + std::to_string(_ACTIVE_ID_CONTAINER.size() - kept.size()) +
                 " empty or repeated sets left out");
  _ACTIVE_ID_CONTAINER = std::move(kept);
  if (!chosen && !_ACTIVE_ID_CONTAINER.empty()) {
    Log::Warning("Ad-unit identifier set " + std::to_string(activeContainerIndex) +
                 " is missing or empty; the first set is used");
    chosen = _ACTIVE_ID_CONTAINER.front();
  }
  // Reset only here, since the warning above names the index that was asked for. With no sets left
  // it stays 0, which is not a valid position, so Start checks for an empty list before using it.
  activeContainerIndex = 0;
  if (chosen)
    activeContainerIndex = static_cast<int32_t>(
        std::find(_ACTIVE_ID_CONTAINER.begin(), _ACTIVE_ID_CONTAINER.end(), *chosen) - _ACTIVE_ID_CONTAINER.begin());
}

void Custom_AdNetwork::Start() {
  _ACTIVE_ID_CONTAINER = _ID_CONTAINER_ANDROID;
  CleanIdentifierSets();
  if (!_ACTIVE_ID_CONTAINER.empty()) {
    const ID_CONTAINER& c = _ACTIVE_ID_CONTAINER[static_cast<size_t>(activeContainerIndex)];
    activeSDK_Key = c.SDK_KEY;
    activeBannerID = c._Banner_ID;
    activeInterstitialID = c._Interstitial_ID;
    activeRewardID = c._RewardVideo_ID;
  } else {
    Log::Warning("No ad-unit identifier set is configured; no ad will load");
  }
  if (AdNetworkService* sdk = AdNetwork::service()) {
    // The key has to be in place before Initialize, which starts the service with it.
    sdk->SetSdkKey(activeSDK_Key);
    sdk->Initialize();
  }
}

// True only when a service exists, so the fetch methods call AdNetwork::service() without a null
// check of their own.
bool Custom_AdNetwork::LoadsAllowed() const {
  const AdNetworkService* sdk = AdNetwork::service();
  return Custom_Advertisment::AD_GDPR_FLAG != 2 && sdk && sdk->IsInitialized();
}

void Custom_AdNetwork::Fetch_Reward_Video() {
  if (LoadsAllowed()) AdNetwork::service()->LoadRewardedAd(activeRewardID);
}

void Custom_AdNetwork::Fetch_Interstitial() {
  if (LoadsAllowed()) AdNetwork::service()->LoadInterstitial(activeInterstitialID);
}

bool Custom_AdNetwork::isRewardVideoAvailable() {
  const AdNetworkService* sdk = AdNetwork::service();
  return sdk && sdk->IsRewardedAdReady(activeRewardID);
}

bool Custom_AdNetwork::isInterstitialAvailable() {
  const AdNetworkService* sdk = AdNetwork::service();
  return sdk && sdk->IsInterstitialReady(activeInterstitialID);
}

void Custom_AdNetwork::Show_Reward_Video() {
  // Readiness is not checked here; isRewardVideoAvailable answers that, and the outcome arrives
  // through the events subscribed in Awake.
  if (auto* sdk = AdNetwork::service()) sdk->ShowRewardedAd(activeRewardID);
}

void Custom_AdNetwork::Show_Interstitial() {
  if (auto* sdk = AdNetwork::service()) sdk->ShowInterstitial(activeInterstitialID);
}

void Custom_AdNetwork::Load_Banner(Position pos) {
  AdNetworkService* sdk = AdNetwork::service();
  // Once a banner has loaded, further calls do nothing. The new banner is not shown from here: the
  // loaded event does that.
  if (!sdk || Custom_Advertisment::AD_GDPR_FLAG == 2 || isBannerLoaded) return;
  sdk->CreateBanner(activeBannerID,
                    pos == Position::TOP ? AdBannerPosition::TopCenter : AdBannerPosition::BottomCenter);
  sdk->SetBannerBackgroundColor(activeBannerID, Color(0.5f, 0.5f, 0.5f, 1));
}

void Custom_AdNetwork::Show_Banner() {
  AdNetworkService* sdk = AdNetwork::service();
  if (sdk && sdk->IsInitialized()) sdk->ShowBanner(activeBannerID);
}

void Custom_AdNetwork::Hide_Banner() {
  AdNetworkService* sdk = AdNetwork::service();
  if (sdk && sdk->IsInitialized()) sdk->HideBanner(activeBannerID);
}

void Custom_AdNetwork::Destroy_Banner() {
  AdNetworkService* sdk = AdNetwork::service();
  if (sdk && sdk->IsInitialized()) sdk->DestroyBanner(activeBannerID);
}

void Custom_AdNetwork::GrantConsent() {
  if (auto* sdk = AdNetwork::service()) sdk->SetHasUserConsent(true);
}

void Custom_AdNetwork::RevokeConsent() {
  if (auto* sdk = AdNetwork::service()) sdk->SetHasUserConsent(false);
}

// States 0 and 2 pass false to the dialog check, 1 passes true, and any other state skips it.
void Custom_AdNetwork::Check_GDPR_Dialog(int32_t consentStatus) {
  Custom_GDPR* gdpr = Custom_GDPR::instance;
  if (!gdpr) return;
  switch (consentStatus) {
    case 0:
    case 2:
      gdpr->CheckForDialog(false);
      break;
    case 1:
      gdpr->CheckForDialog(true);
      break;
    default:
      break;
  }
}

void Custom_AdNetwork::ShowTestSuite() {
  if (auto* sdk = AdNetwork::service()) sdk->ShowMediationDebugger();
}

void Custom_AdNetwork::OnSdkInitializedEvent(int32_t consentStatus) {
  onSdkInitialized.Invoke();
  Log::Info("Ad network initialised, consent dialog state " + std::to_string(consentStatus));
  Check_GDPR_Dialog(consentStatus);
  Log::Info("gdpr status " + std::to_string(Custom_GDPR::GDPR_FLAG));
  // Comes after the listeners and the dialog check, so an AD_GDPR_FLAG of 2 set by then stops this
  // load.
  Fetch_Reward_Video();
  if (isTestSuiteActive) ShowTestSuite();
}

Sequence Custom_AdNetwork::FetchRewardAfter(float seconds) {
  co_await Wait(seconds);
  // The instance is looked up after the wait, since it may have gone or been replaced meanwhile;
  // with none, nothing is loaded.
  if (auto* self = instance) self->Fetch_Reward_Video();
}
