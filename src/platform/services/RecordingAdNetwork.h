/*
 * Turns each ad command into a line of text in calls, through the private Record, while the
 * queries answer from public fields that a test sets beforehand. Commands do not alter those
 * switches, so loading an ad does not make it ready. Queries are const and leave no line.
 */
#pragma once
// An ad network for tests: records every request as one line ("LoadRewardedAd unit"), answers
// readiness and initialisation from its public switches, and raises nothing by itself — a test
// raises the callbacks it wants through AdNetwork::events().
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/AdNetworkService.h"

class RecordingAdNetwork : public AdNetworkService {
 public:
  void SetSdkKey(const std::string& key) override { Record("SetSdkKey ", key); }
  // Only the call is noted; initialized stays as the test set it.
  void Initialize() override { Record("Initialize"); }
  bool IsInitialized() const override { return initialized; }
  void SetHasUserConsent(bool consent) override { Record("SetHasUserConsent ", consent ? "true" : "false"); }
  void ShowMediationDebugger() override { Record("ShowMediationDebugger"); }
  void LoadRewardedAd(const std::string& unit) override { Record("LoadRewardedAd ", unit); }
  // The unit is ignored: one switch answers for all rewarded units.
  bool IsRewardedAdReady(const std::string&) const override { return rewardedReady; }
  void ShowRewardedAd(const std::string& unit) override { Record("ShowRewardedAd ", unit); }
  void LoadInterstitial(const std::string& unit) override { Record("LoadInterstitial ", unit); }
  bool IsInterstitialReady(const std::string&) const override { return interstitialReady; }
  void ShowInterstitial(const std::string& unit) override { Record("ShowInterstitial ", unit); }
  void CreateBanner(const std::string& unit, AdBannerPosition position) override {
    // A banner at the top centre gives "CreateBanner unit top"; any other position is written as
    // bottom.
    Record("CreateBanner ", unit, position == AdBannerPosition::TopCenter ? " top" : " bottom");
  }
  void SetBannerBackgroundColor(const std::string& unit, Color color) override {
    Record("SetBannerBackgroundColor ", unit);
    // The colour is missing from the line and kept here instead, where the latest call overwrites
    // it whatever its unit.
    bannerColor = color;
  }
  void ShowBanner(const std::string& unit) override { Record("ShowBanner ", unit); }
  void HideBanner(const std::string& unit) override { Record("HideBanner ", unit); }
  void DestroyBanner(const std::string& unit) override { Record("DestroyBanner ", unit); }
  void LoadVariables() override { Record("LoadVariables"); }
  std::string GetVariable(const std::string& key, const std::string& fallback) const override {
    const auto it = variables.find(key);
    return it == variables.end() ? fallback : it->second;
  }

  // How many recorded calls start with `prefix`.
  size_t Count(const std::string& prefix) const {
    size_t n = 0;
    // Searching backwards from position 0 can match only at the start. "Show" therefore counts
    // both ShowBanner and ShowRewardedAd lines, but not "LoadRewardedAd unit".
    for (const auto& c : calls) n += c.rfind(prefix, 0) == 0;
    return n;
  }

  std::vector<std::string> calls;
  bool initialized = false;
  bool rewardedReady = false;
  bool interstitialReady = false;
  Color bannerColor;
  std::map<std::string, std::string> variables;

 private:
  void Record(std::string_view a, std::string_view b = {}, std::string_view c = {});
};
