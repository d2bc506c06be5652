/*
 * Simulates an ad network on a clock that moves only when Update is called. Requests change slot,
 * banner or screen state and queue their callbacks through After, and Update raises those that
 * have fallen due. Rewarded and interstitial loads are ignored until initialisation has finished,
 * and showing such an ad uses it up, so it has to be loaded again. Variables come from a file or
 * over HTTP, and a document replaces the earlier set only when the whole of it is acceptable.
 */
#include "platform/services/HouseAdNetwork.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/core/BuildConfig.h"
#include "platform/core/DataNode.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/services/AdNetwork.h"

namespace {
// Both bounds are allowed values, and NaN or an infinity is refused. The check covers whatever
// NumberOr returns, so a default moved outside its bounds would throw too.
double NumberIn(const std::string& field, double fallback, double low, double high) {
  const double v = BuildConfig::NumberOr(field, fallback);
  if (!std::isfinite(v) || v < low || v > high) {
    std::ostringstream what;
    what << "must be a number from " << low << " to " << high;
    throw BuildConfig::FieldError(field, what.str());
  }
  return v;
}

bool IsAddress(const std::string& source) {
  return source.rfind("http://", 0) == 0 || source.rfind("https://", 0) == 0;
}

const char* StateName(bool loading, bool ready) { return ready ? "ready" : loading ? "loading" : "not loaded"; }
}  // namespace

HouseAdSettings HouseAdSettings::FromBuildConfig() {
  HouseAdSettings s;
  // With no configuration loaded, the defaults in the struct stand.
  if (!BuildConfig::IsLoaded()) return s;
  s.fill = NumberIn("houseAds.fill", s.fill, 0, 1);
  s.loadLatencySeconds = NumberIn("houseAds.loadLatencySeconds", s.loadLatencySeconds, 0, 600);
  s.initLatencySeconds = NumberIn("houseAds.initLatencySeconds", s.initLatencySeconds, 0, 600);
  s.videoSeconds = NumberIn("houseAds.videoSeconds", s.videoSeconds, 1, 600);
  s.interstitialCloseSeconds = NumberIn("houseAds.interstitialCloseSeconds", s.interstitialCloseSeconds, 0, 600);
  const double dialog = NumberIn("houseAds.consentDialogState", s.consentDialogState, 0, 2);
  // 1.5 passes the range check but names no state, and the cast below would turn it into 1.
  if (dialog != std::floor(dialog)) throw BuildConfig::FieldError("houseAds.consentDialogState", "must be 0, 1 or 2");
  s.consentDialogState = static_cast<int32_t>(dialog);
  s.rewardLabel = BuildConfig::StringOr("houseAds.rewardLabel", s.rewardLabel);
  s.rewardAmount = static_cast<int32_t>(NumberIn("houseAds.rewardAmount", s.rewardAmount, 0, 1e6));
  s.variables = BuildConfig::StringOr("houseAds.variables", "");
  return s;
}

// The generator is seeded from the member, which is declared before it and so already set. The
// same seed gives the same run of fill draws.
HouseAdNetwork::HouseAdNetwork(HouseAdSettings s) : settings(std::move(s)), rng(settings.seed) {}

HouseAdNetwork::~HouseAdNetwork() {
  // The completion holds a bare pointer to this object, so it must not run once the object is
  // gone.
  if (variablesRequest) HttpClient::Cancel(variablesRequest);
}

HouseAdNetwork* HouseAdNetwork::Installed() { return dynamic_cast<HouseAdNetwork*>(AdNetwork::service()); }

// The due time is on the clock Update adds up, not wall time, and a negative delay counts as 0. A
// call queued by one that Update is raising waits for the next Update, even with no delay.
void HouseAdNetwork::After(double delay, std::function<void()> call) {
  due.push_back({now + std::max(delay, 0.0), dueOrder++, std::move(call)});
}

void HouseAdNetwork::Initialize() {
  if (initializing || initialized) return;
  // This must be set before FetchVariables, which copies it to decide whether initialisation waits
  // for the HTTP answer.
  initializing = true;
  initDueAt = now + settings.initLatencySeconds;
  FetchVariables();
}

void HouseAdNetwork::Update(double seconds) {
  // The clock runs on during a pause, so loads and initialisation still progress; only the time of
  // the ad on screen stands still.
  now += std::max(seconds, 0.0);
  if (screen.kind != Showing::None && !paused) {
    // Taken before the time is added, so that the step which crosses the end can be told apart.
    // For a 12 s video at 11.9 s, a step of 0.2 s goes from not closable to closable, and the
    // reward is queued in that update.
    const bool wasClosable = screen.closable();
    screen.elapsed += std::max(seconds, 0.0);
    // The reward is paid once, when the video has run to its end.
    if (screen.kind == Showing::Rewarded && !wasClosable && screen.closable() && !screen.rewarded) {
      screen.rewarded = true;
      const std::string unit = screen.unit;
      After(0, [unit, label = settings.rewardLabel, amount = settings.rewardAmount] {
        AdNetwork::events().onRewardedReceivedReward.Invoke(unit, label, amount);
      });
    }
  }
  // Both the latency and a first HTTP fetch must be over. A failed fetch clears variablesPending
  // as well, so it delays initialisation but does not prevent it. The flags change before the
  // event, so a handler can start loading at once.
  if (initializing && !variablesPending && now >= initDueAt) {
    initializing = false;
    initialized = true;
    Log::Info("House ads: initialised with consent-dialog state " + std::to_string(settings.consentDialogState));
    AdNetwork::events().onSdkInitialized.Invoke(settings.consentDialogState);
  }
  // Raise what is due, in the order it was asked for; calls may queue more for later.
  std::vector<Due> ready;
  // Due calls are moved out before any of them runs, because a call may use After, which adds to
  // this same vector.
  std::erase_if(due, [&](Due& d) {
    if (d.at > now) return false;
    ready.push_back(std::move(d));
    return true;
  });
  // The order of asking decides, not the due time: if one long update makes both due, a load asked
  // for first with a 1 s delay is raised before a later call with none.
  std::sort(ready.begin(), ready.end(), [](const Due& a, const Due& b) { return a.order < b.order; });
  for (auto& d : ready) d.call();
}

// A forced availability wins and uses up no random draw. Otherwise the draw lies from 0 up to but
// not including 1, so a fill of 1 accepts each load and 0 accepts none.
bool HouseAdNetwork::Fills(Format format) {
  const auto& override = format == Format::Rewarded ? rewardedAvailable : interstitialAvailable;
  if (override) return *override;
  return std::uniform_real_distribution<double>(0, 1)(rng) < settings.fill;
}

void HouseAdNetwork::SetAvailable(Format format, bool available) {
  (format == Format::Rewarded ? rewardedAvailable : interstitialAvailable) = available;
  // Availability alone makes nothing ready; a new load is still needed. The forced value stays in
  // place until the next call for the same format.
  if (available) return;
  // What was loaded expires, as a network's stale ad does.
  for (auto& [unit, slot] : format == Format::Rewarded ? rewarded : interstitials)
    if (slot.state == SlotState::Ready) slot.state = SlotState::Idle;
}

// Ignored without a callback before initialisation, and while the unit is loading or ready, so a
// unit has at most one load under way.
void HouseAdNetwork::Load(Slots& slots, const std::string& unit, Format format) {
  if (!initialized) return;
  Slot& slot = slots[unit];
  if (slot.state != SlotState::Idle) return;
  slot.state = SlotState::Loading;
  // The outcome is settled now, so a SetAvailable during the latency does not alter this load.
  slot.fills = Fills(format);
  // The map taken by reference is a member of this object, which also owns the queue, so it lives
  // as long as the queued call.
  After(settings.loadLatencySeconds, [this, &slots, unit, format] {
    Slot& s = slots[unit];
    if (s.state != SlotState::Loading) return;
    const bool rewardedFormat = format == Format::Rewarded;
    auto& events = AdNetwork::events();
    if (s.fills) {
      // The state changes before the event, so a handler can show the ad straight away.
      s.state = SlotState::Ready;
      (rewardedFormat ? events.onRewardedLoaded : events.onInterstitialLoaded).Invoke(unit);
    } else {
      // Idle again before the event, so a handler can ask for another load at once.
      s.state = SlotState::Idle;
      (rewardedFormat ? events.onRewardedLoadFailed : events.onInterstitialLoadFailed).Invoke(unit, AdError::kNoFill);
    }
  });
}

// Uses find so that asking about an unknown unit adds no slot, which would otherwise turn up in
// the debugger's lines.
bool HouseAdNetwork::IsReady(const Slots& slots, const std::string& unit) {
  const auto it = slots.find(unit);
  return it != slots.end() && it->second.state == SlotState::Ready;
}

void HouseAdNetwork::ShowRewardedAd(const std::string& unit) {
  // An ad on screen takes precedence over a missing load. Zero means no refusal, so both error
  // codes have to be non-zero.
  const int32_t refusal = screen.kind != Showing::None ? AdError::kAlreadyShowing
                          : !IsReady(rewarded, unit)   ? AdError::kNotReady
                                                       : 0;
  if (refusal) {
    Log::Info(refusal == AdError::kAlreadyShowing ? "House ads: a rewarded video was asked for while an ad is on screen"
                                                  : "House ads: a rewarded video was asked for before one loaded");
    // Queued rather than raised here, so the caller never gets the callback inside its own show
    // request. A loaded video stays ready after a refusal.
    After(0, [unit, refusal] { AdNetwork::events().onRewardedDisplayFailed.Invoke(unit, refusal); });
    return;
  }
  // The loaded ad is used up as it appears, so the next one can be loaded while this one is still
  // on screen.
  rewarded[unit].state = SlotState::Idle;
  screen = {Showing::Rewarded, unit, settings.videoSeconds, 0, false};
  After(0, [unit] { AdNetwork::events().onRewardedDisplayed.Invoke(unit); });
}

void HouseAdNetwork::ShowInterstitial(const std::string& unit) {
  // A refusal is only logged and raises no event; a loaded interstitial stays ready.
  if (screen.kind != Showing::None || !IsReady(interstitials, unit)) {
    Log::Info(screen.kind != Showing::None ? "House ads: an interstitial was asked for while an ad is on screen"
                                           : "House ads: an interstitial was asked for before one loaded");
    return;
  }
  interstitials[unit].state = SlotState::Idle;
  screen = {Showing::Interstitial, unit, settings.interstitialCloseSeconds, 0, false};
  After(0, [unit] { AdNetwork::events().onInterstitialDisplayed.Invoke(unit); });
}

// With `early` the time check is skipped. The screen is cleared at once and the hidden event
// follows from Update, so a handler of that event can show another ad.
void HouseAdNetwork::Close(bool early) {
  if (screen.kind == Showing::None) return;
  if (!early && !screen.closable()) return;
  // Copied because the next line clears the screen, and the queued event still needs the kind and
  // unit.
  const OnScreen closed = screen;
  screen = {};
  After(0, [closed] {
    auto& events = AdNetwork::events();
    (closed.kind == Showing::Rewarded ? events.onRewardedHidden : events.onInterstitialHidden).Invoke(closed.unit);
  });
}

void HouseAdNetwork::CloseAd() { Close(false); }
// Clearing the screen before the end keeps Update from reaching the reward step. A video that had
// already run out was paid, and its reward event comes before the hidden one.
void HouseAdNetwork::LeaveAd() { Close(true); }

// A click leaves the ad up. The copy lets the event name this ad even if it is closed before the
// event is raised.
void HouseAdNetwork::ClickAd() {
  if (screen.kind == Showing::None) return;
  const OnScreen shown = screen;
  After(0, [shown] {
    auto& events = AdNetwork::events();
    (shown.kind == Showing::Rewarded ? events.onRewardedClicked : events.onInterstitialClicked).Invoke(shown.unit);
  });
}

void HouseAdNetwork::CreateBanner(const std::string& unit, AdBannerPosition position) {
  // A second creation of the same unit changes nothing; the first position and colour stay.
  if (std::any_of(banners.begin(), banners.end(), [&](const Banner& b) { return b.unit == unit; })) return;
  // Listed before it has loaded, so colour, show and hide calls made during the latency take
  // effect.
  banners.push_back({unit, position, Color::white(), false, true});
  // Banners draw from the same generator as the other formats, but SetAvailable has no influence
  // on them.
  const bool fills = std::uniform_real_distribution<double>(0, 1)(rng) < settings.fill;
  After(settings.loadLatencySeconds, [this, unit, fills] {
    // Looked up again by unit, because the vector may have changed during the latency. A banner
    // destroyed meanwhile raises no event.
    auto it = std::find_if(banners.begin(), banners.end(), [&](const Banner& b) { return b.unit == unit; });
    if (it == banners.end()) return;
    if (fills) {
      it->loaded = true;
      AdNetwork::events().onBannerLoaded.Invoke(unit);
    } else {
      // Removed before the event, so a handler can create the same unit again.
      banners.erase(it);
      AdNetwork::events().onBannerLoadFailed.Invoke(unit, AdError::kNoFill);
    }
  });
}

// Like the show, hide and destroy calls below, this does nothing for an unknown unit.
void HouseAdNetwork::SetBannerBackgroundColor(const std::string& unit, Color color) {
  for (auto& b : banners)
    if (b.unit == unit) b.background = color;
}

void HouseAdNetwork::ShowBanner(const std::string& unit) {
  for (auto& b : banners)
    if (b.unit == unit) b.shown = true;
}

void HouseAdNetwork::HideBanner(const std::string& unit) {
  for (auto& b : banners)
    if (b.unit == unit) b.shown = false;
}

void HouseAdNetwork::DestroyBanner(const std::string& unit) {
  std::erase_if(banners, [&](const Banner& b) { return b.unit == unit; });
}

// If several banners are loaded and shown, the one created first wins. The pointer holds only
// until the list of banners changes.
const HouseAdNetwork::Banner* HouseAdNetwork::visibleBanner() const {
  for (const auto& b : banners)
    if (b.loaded && b.shown) return &b;
  return nullptr;
}

void HouseAdNetwork::ClickBanner() {
  // The unit is copied into the call, since the banner may be gone when it runs.
  if (const Banner* b = visibleBanner())
    After(0, [unit = b->unit] { AdNetwork::events().onBannerClicked.Invoke(unit); });
}

// Slots are listed in order of their identifiers, banners in order of creation. A failed load
// reads "not loaded", while a failed banner has left the list.
std::vector<std::string> HouseAdNetwork::DebuggerLines() const {
  std::vector<std::string> lines;
  lines.push_back(std::string("Network: house ads, ") + (initialized ? "initialised" : "not initialised") +
                  ", consent " + (hasConsent ? "given" : "not given"));
  for (const auto& [unit, slot] : rewarded)
    lines.push_back("Rewarded  " + unit + "  " +
                    StateName(slot.state == SlotState::Loading, slot.state == SlotState::Ready));
  for (const auto& [unit, slot] : interstitials)
    lines.push_back("Interstitial  " + unit + "  " +
                    StateName(slot.state == SlotState::Loading, slot.state == SlotState::Ready));
  for (const auto& b : banners)
    lines.push_back("Banner  " + b.unit + "  " + (b.loaded ? (b.shown ? "shown" : "hidden") : "loading"));
  if (screen.kind != Showing::None) lines.push_back("On screen: " + screen.unit);
  return lines;
}

// --- server-side variables ----------------------------------------------------------------

void HouseAdNetwork::LoadVariables() { FetchVariables(); }

void HouseAdNetwork::FetchVariables() {
  const std::string& source = settings.variables;
  if (source.empty()) return;
  if (!IsAddress(source)) {
    // A path that does not start with a slash is taken from the assets folder. Calling front()
    // relies on the empty check above.
    const std::string path = source.front() == '/' ? source : Paths::assetsPath() + "/" + source;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      Log::Warning("Ad-network variables: cannot read " + path + "; the defaults stay");
      return;
    }
    std::stringstream text;
    text << in.rdbuf();
    // A file is read within this call, so initialisation has nothing to wait for.
    TakeVariables(text.str(), path);
    return;
  }
  // One request at a time: asking again while one is under way starts no second.
  if (variablesRequest) return;
  // Only a fetch begun during initialisation holds it up; a later one runs beside the game.
  variablesPending = initializing;
  variablesRequest = HttpClient::Get(source, [this, source](const HttpClient::Response& r) {
    // Cleared on success and failure alike, so that a later LoadVariables can start a new request.
    variablesRequest = 0;
    variablesPending = false;
    if (!r.ok) {
      Log::Warning("Ad-network variables: " + source + " answered " +
                   (r.error.empty() ? std::to_string(r.status) : r.error) + "; the defaults stay");
      return;
    }
    TakeVariables(r.body, source);
  });
}

// Values gather in a local map and are taken over only at the end, so one boolean, list, null or
// nested object refuses the whole document and the earlier variables stay.
void HouseAdNetwork::TakeVariables(const std::string& text, const std::string& source) {
  std::map<std::string, std::string> read;
  std::string wrong;
  try {
    const DataNode root = DataNode::Parse(text, source);
    if (!root.isObject()) throw DataError("not an object");
    for (const std::string& key : root.Keys()) {
      const DataNode v = root[key];
      if (v.isString()) {
        read[key] = v.AsString();
      } else if (v.isNumber()) {
        std::ostringstream number;
        // Default stream formatting gives up to six significant digits without trailing zeros:
        // 2.50 is kept as "2.5".
        number << v.AsNumber();
        read[key] = number.str();
      } else {
        wrong += (wrong.empty() ? "" : ", ") + key;
      }
    }
  } catch (const DataError&) {
    Log::Warning("Ad-network variables: " + source + " is not a JSON object of names and values; the defaults stay");
    return;
  }
  if (!wrong.empty()) {
    Log::Warning("Ad-network variables: " + source + " holds values that are neither text nor a number (" + wrong +
                 "); the defaults stay");
    return;
  }
  // The old set is replaced, not merged, so a name missing from the new document goes back to the
  // caller's fallback.
  variables = std::move(read);
}

std::string HouseAdNetwork::GetVariable(const std::string& key, const std::string& fallback) const {
  const auto it = variables.find(key);
  return it == variables.end() ? fallback : it->second;
}
