#pragma once
// What the game's ad-network adapter asks of an ad-mediation network: an account key,
// initialisation, the user's consent, rewarded videos and interstitials by ad-unit identifier,
// one banner per identifier, the mediation debugger and the server-side variables. The
// network answers through the callbacks of AdNetworkEvents, always on the main thread.
#include <cstdint>
#include <string>

#include "platform/core/Event.h"
#include "platform/math/Color.h"

enum class AdBannerPosition { TopCenter, BottomCenter };

// The consent-dialog state that initialisation reports.
enum class AdConsentDialog : int32_t { Undetermined = 0, Applies = 1, DoesNotApply = 2 };

// Every callback carries the ad-unit identifier it is about (initialisation carries the
// consent-dialog state instead, as a plain number, so that an unknown state reaches the game).
struct AdNetworkEvents {
  Event<int32_t> onSdkInitialized;
  Event<const std::string&> onBannerLoaded;
  Event<const std::string&, int32_t> onBannerLoadFailed;  // error code
  Event<const std::string&> onBannerClicked;
  Event<const std::string&> onInterstitialLoaded;
  Event<const std::string&, int32_t> onInterstitialLoadFailed;
  Event<const std::string&> onInterstitialDisplayed;
  Event<const std::string&> onInterstitialClicked;
  Event<const std::string&> onInterstitialHidden;
  Event<const std::string&> onRewardedLoaded;
  Event<const std::string&, int32_t> onRewardedLoadFailed;
  // A show request the network could not honour (nothing loaded, another ad on screen).
  Event<const std::string&, int32_t> onRewardedDisplayFailed;
  Event<const std::string&> onRewardedDisplayed;
  Event<const std::string&> onRewardedClicked;
  Event<const std::string&, const std::string&, int32_t> onRewardedReceivedReward;  // label, amount
  Event<const std::string&> onRewardedHidden;
};

// Error codes the callbacks carry.
namespace AdError {
constexpr int32_t kNoFill = 204;
constexpr int32_t kNotReady = -5201;
constexpr int32_t kAlreadyShowing = -23;
}  // namespace AdError

class AdNetworkService {
 public:
  virtual ~AdNetworkService() = default;

  virtual void SetSdkKey(const std::string& key) = 0;
  virtual void Initialize() = 0;
  virtual bool IsInitialized() const = 0;
  virtual void SetHasUserConsent(bool consent) = 0;
  virtual void ShowMediationDebugger() = 0;

  virtual void LoadRewardedAd(const std::string& unit) = 0;
  virtual bool IsRewardedAdReady(const std::string& unit) const = 0;
  virtual void ShowRewardedAd(const std::string& unit) = 0;
  virtual void LoadInterstitial(const std::string& unit) = 0;
  virtual bool IsInterstitialReady(const std::string& unit) const = 0;
  virtual void ShowInterstitial(const std::string& unit) = 0;

  virtual void CreateBanner(const std::string& unit, AdBannerPosition position) = 0;
  virtual void SetBannerBackgroundColor(const std::string& unit, Color color) = 0;
  virtual void ShowBanner(const std::string& unit) = 0;
  virtual void HideBanner(const std::string& unit) = 0;
  virtual void DestroyBanner(const std::string& unit) = 0;

  // Server-side variables: Load asks for the latest document; Get answers from the last one.
  virtual void LoadVariables() = 0;
  virtual std::string GetVariable(const std::string& key, const std::string& fallback) const = 0;

  // Once a frame on the main thread, `seconds` of unscaled time later: callbacks due are raised.
  virtual void Update(double /*seconds*/) {}
  // Application pause: a video on screen stops its countdown.
  virtual void SetPaused(bool /*paused*/) {}
  // The QA driver's switch: whether loads of a format fill (unset: the network's own fill).
  enum class Format { Rewarded, Interstitial };
  virtual void SetAvailable(Format /*format*/, bool /*available*/) {}
};
