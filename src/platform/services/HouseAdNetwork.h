#pragma once
// The desktop's ad network: house ads of the studio's own, behaving as a mediation network
// does. Loads fill by the configured fill rate after the configured latency; a rewarded video
// is a full-screen countdown that pays its reward once, when it has run to its end, and can be
// closed then; an interstitial can be closed a few seconds after it appears; the banner is a
// strip at the top or bottom of the screen. Callbacks are queued and raised in the frame's
// update, on the main thread. Only one ad is on screen at a time: a show request while one is
// up is refused with a display failure. The overlay that draws all this (ui/HouseAdOverlay)
// reads screen(), banner() and the debugger's lines and presses the buttons below.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/services/AdNetworkService.h"
#include "platform/services/HttpClient.h"

struct HouseAdSettings {
  double fill = 1;                      // share of loads that fill, 0..1
  double loadLatencySeconds = 1;        // from a load request to its answer
  double initLatencySeconds = 0.5;      // from Initialize to the initialised callback
  double videoSeconds = 12;             // length of a rewarded video
  double interstitialCloseSeconds = 3;  // an interstitial's close button appears after this
  int32_t consentDialogState = 2;       // what initialisation reports (AdConsentDialog)
  std::string rewardLabel = "coins";
  int32_t rewardAmount = 1;
  // The server-side variables: a JSON object of names to text or numbers, from a file or an
  // http(s) address; empty for none.
  std::string variables;
  uint32_t seed = 1;  // of the fill draws

  // "houseAds.*" of the build configuration; every member is optional. Throws ConfigError
  // for a value out of range.
  static HouseAdSettings FromBuildConfig();
};

class HouseAdNetwork : public AdNetworkService {
 public:
  explicit HouseAdNetwork(HouseAdSettings settings);
  ~HouseAdNetwork() override;
  // The installed network when it is this kind, else null.
  static HouseAdNetwork* Installed();

  void SetSdkKey(const std::string& key) override { sdkKey = key; }
  void Initialize() override;
  bool IsInitialized() const override { return initialized; }
  void SetHasUserConsent(bool consent) override { hasConsent = consent; }
  void ShowMediationDebugger() override { debuggerOpen = true; }

  void LoadRewardedAd(const std::string& unit) override { Load(rewarded, unit, Format::Rewarded); }
  bool IsRewardedAdReady(const std::string& unit) const override { return IsReady(rewarded, unit); }
  void ShowRewardedAd(const std::string& unit) override;
  void LoadInterstitial(const std::string& unit) override { Load(interstitials, unit, Format::Interstitial); }
  bool IsInterstitialReady(const std::string& unit) const override { return IsReady(interstitials, unit); }
  void ShowInterstitial(const std::string& unit) override;

  void CreateBanner(const std::string& unit, AdBannerPosition position) override;
  void SetBannerBackgroundColor(const std::string& unit, Color color) override;
  void ShowBanner(const std::string& unit) override;
  void HideBanner(const std::string& unit) override;
  void DestroyBanner(const std::string& unit) override;

  void LoadVariables() override;
  std::string GetVariable(const std::string& key, const std::string& fallback) const override;

  void Update(double seconds) override;
  void SetPaused(bool on) override { paused = on; }
  void SetAvailable(Format format, bool available) override;

  // --- what the overlay shows and does ---------------------------------------------------
  enum class Showing { None, Rewarded, Interstitial };
  struct OnScreen {
    Showing kind = Showing::None;
    std::string unit;
    double length = 0;      // seconds: the video's length, or the interstitial's wait before its close button
    double elapsed = 0;     // seconds on screen, not counting pauses
    bool rewarded = false;  // the reward of this video was paid
    bool closable() const { return kind != Showing::None && elapsed >= length; }
  };
  const OnScreen& onScreen() const { return screen; }
  struct Banner {
    std::string unit;
    AdBannerPosition position = AdBannerPosition::BottomCenter;
    Color background = Color::white();
    bool loaded = false;
    bool shown = true;  // created banners show once loaded until hidden
  };
  // The banner on screen (loaded and shown), or null.
  const Banner* visibleBanner() const;
  bool isPaused() const { return paused; }
  bool debuggerOpen = false;
  // One line per ad unit the game has used: format, identifier, state.
  std::vector<std::string> DebuggerLines() const;

  // The close button: closes the ad once it may be closed.
  void CloseAd();
  // Leaving the ad before its end (the back key): a video pays nothing.
  void LeaveAd();
  void ClickAd();
  void ClickBanner();

 private:
  enum class SlotState { Idle, Loading, Ready };
  struct Slot {
    SlotState state = SlotState::Idle;
    double answerAt = 0;
    bool fills = false;
  };
  using Slots = std::map<std::string, Slot>;

  void Load(Slots& slots, const std::string& unit, Format format);
  static bool IsReady(const Slots& slots, const std::string& unit);
  bool Fills(Format format);
  // Runs `call` in the update `delay` seconds from now (0: the next update).
  void After(double delay, std::function<void()> call);
  void Close(bool early);
  void FetchVariables();
  void TakeVariables(const std::string& text, const std::string& source);

  HouseAdSettings settings;
  std::string sdkKey;
  bool initializing = false;
  bool initialized = false;
  bool variablesPending = false;  // initialisation waits for the first document
  double initDueAt = 0;
  bool hasConsent = false;
  bool paused = false;
  double now = 0;
  Slots rewarded, interstitials;
  std::vector<Banner> banners;
  OnScreen screen;
  std::optional<bool> rewardedAvailable, interstitialAvailable;
  std::mt19937 rng;
  struct Due {
    double at;
    uint64_t order;
    std::function<void()> call;
  };
  std::vector<Due> due;
  uint64_t dueOrder = 0;
  std::map<std::string, std::string> variables;
  HttpClient::RequestId variablesRequest = 0;
};
