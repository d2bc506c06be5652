/*
 * Fetches the ad network's test variables once the network has initialised and writes them into
 * the live tuning. Start only subscribes; ApplyData makes the pass, sending each key through Map,
 * which takes the network's number, else the cached one, else leaves the target alone. The two
 * pacing values also stay behind as a named overlay on the tuning record, which the destructor
 * removes. Movement values go straight into the scooper's set, with no overlay.
 */
#include "monetisation/Custom_Ad_AB_Test.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>

#include "config/XML_CONSTANTS.h"
#include "control/WiperController.h"
#include "monetisation/Custom_AdNetwork.h"
#include "platform/core/Log.h"
#include "platform/services/AdNetwork.h"
#include "platform/storage/SettingKey.h"
#include "platform/ui/ComponentListener.h"

namespace {
constexpr const char* kAbTestOverlay = "Custom_Ad_AB_Test";

// The cache of each variable: the key is the network's variable name.
const SettingKey<float> kInterstitialDelay{"interstitial_delay", SettingStore::Encrypted, 0};
const SettingKey<int32_t> kMinLevelToShowAd{"min_level_to_show_ad", SettingStore::Encrypted, 0};

struct MovementKey {
  SettingKey<float> key;
  float MOVEMENTSET::*field;
};
// The member's name doubles as the network's variable name and the cache key, so renaming a
// MOVEMENTSET field changes what is asked for and leaves the old cached value unread.
#define BRIMFOLD_MOVEMENT_KEY(name) \
  MovementKey { SettingKey<float>{#name, SettingStore::Encrypted, 0}, &MOVEMENTSET::name }
// CacheOf, Keys and ApplyData all walk this table, so a new row is enough to add a movement
// variable.
const MovementKey kMovementKeys[] = {
    BRIMFOLD_MOVEMENT_KEY(moveSensitivity), BRIMFOLD_MOVEMENT_KEY(turnSpeed),
    BRIMFOLD_MOVEMENT_KEY(force),           BRIMFOLD_MOVEMENT_KEY(forceLimit),
    BRIMFOLD_MOVEMENT_KEY(friction),        BRIMFOLD_MOVEMENT_KEY(frictionNoTouch),
    BRIMFOLD_MOVEMENT_KEY(minDragRequired), BRIMFOLD_MOVEMENT_KEY(boostMultiplierScale),
};
#undef BRIMFOLD_MOVEMENT_KEY

// T selects the candidates: the integer variable or the float ones. A key asked for with the wrong
// type finds nothing, and Map then works without a cache.
template <class T>
const SettingKey<T>* CacheOf(const std::string& key) {
  if constexpr (std::is_same_v<T, int32_t>) {
    return key == kMinLevelToShowAd.key() ? &kMinLevelToShowAd : nullptr;
  } else {
    if (key == kInterstitialDelay.key()) return &kInterstitialDelay;
    for (const MovementKey& m : kMovementKeys)
      if (m.key.key() == key) return &m.key;
    return nullptr;
  }
}

// The whole text, spaces around it aside, as a finite number; nothing for anything else.
template <class T>
std::optional<T> Parse(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return std::nullopt;
  const size_t last = text.find_last_not_of(" \t\r\n");
  const char* begin = text.data() + first;
  const char* end = text.data() + last + 1;
  // std::from_chars takes a minus sign but no plus, so " +2.5 " is trimmed to "+2.5" and then to
  // "2.5".
  if (*begin == '+') ++begin;
  T value{};
  const auto [stop, error] = std::from_chars(begin, end, value);
  // The number must reach the last character: read as an integer, "12.5" stops at the point and is
  // refused, not taken as 12.
  if (error != std::errc() || stop != end) return std::nullopt;
  // std::from_chars reads "inf" and "nan" as floating-point values; neither may reach the tuning.
  if constexpr (std::is_floating_point_v<T>)
    if (!std::isfinite(value)) return std::nullopt;
  return value;
}

template <class T>
std::string NumberText(T value) {
  std::ostringstream out;
  out << value;
  return out.str();
}
}  // namespace

const std::vector<std::string>& Custom_Ad_AB_Test::Keys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> out{kInterstitialDelay.key(), kMinLevelToShowAd.key()};
    for (const MovementKey& m : kMovementKeys) out.push_back(m.key.key());
    return out;
  }();
  return keys;
}

void Custom_Ad_AB_Test::Awake() {
  EXPOSE_ENUM(_DISABLE_MODE, XML_CONSTANTS::DisableModeNames());
  EXPOSE_READONLY(log_);
}

void Custom_Ad_AB_Test::Start() {
  if (auto* network = Custom_AdNetwork::instance)
    ListenWith(network->onSdkInitialized, *this, &Custom_Ad_AB_Test::ApplyData);
  else
    Log::Warning("Custom_Ad_AB_Test: the scene has no Custom_AdNetwork; ad-network variables are off");
  if (auto* tuning = XML_CONSTANTS::instance) VARIABLE = &tuning->VARIABLE;
}

template <class T>
bool Custom_Ad_AB_Test::Map(const std::string& key, T& target) {
  AdNetworkService* network = AdNetwork::service();
  const std::string text = network ? network->GetVariable(key, "") : "";
  const SettingKey<T>* cache = CacheOf<T>(key);
  // Empty text counts as no value and goes to the cache without a warning.
  const std::optional<T> value = text.empty() ? std::nullopt : Parse<T>(text);
  // A value that is not a number would stall the scooper or drop the ad pacing: the cache stands.
  if (!text.empty() && !value)
    Log::Warning("Ad-network variable " + key + " is not a number (\"" + text + "\"); the cached value stays");
  const char* source = value ? "fromServer :  " : "fromCache :  ";
  const bool cached = !value && cache && cache->Exists();
  if (value) {
    target = *value;
    if (cache) cache->Set(target);
  } else if (cached) {
    target = cache->Get();
  }
  log_.append("\n").append(source).append(key).append(" : ").append(NumberText(target));
  return value || cached;
}

Custom_Ad_AB_Test::~Custom_Ad_AB_Test() {
  // The overlay would otherwise outlive this object. The check keeps a duplicate from removing the
  // overlay of the live instance.
  if (instance == this) XML_CONSTANTS::SetRecordOverlay(kAbTestOverlay, nullptr);
}

void Custom_Ad_AB_Test::Mapvalue(const std::string& sourceString, float& target) { Map(sourceString, target); }
void Custom_Ad_AB_Test::Mapvalue(const std::string& sourceString, int32_t& target) { Map(sourceString, target); }

void Custom_Ad_AB_Test::ApplyData() {
  if (_DISABLE_MODE == DISABLE_MODE::GLOBAL) return;
  if (AdNetworkService* network = AdNetwork::service()) network->LoadVariables();
  auto* tuning = XML_CONSTANTS::instance;
  // Without a tuning manager or a scooper the values still land in the cache's log line.
  float delay = tuning ? tuning->VARIABLE.FREQUENCY_DURATION : 0;
  int32_t minLevel = tuning ? tuning->VARIABLE.MIN_LEVEL_FOR_AD : 0;
  // Map's answer decides what is pinned: with neither a network nor a cached value the optional
  // stays empty, and the overlay leaves that field to the tuning file.
  const std::optional<float> appliedDelay = Map(kInterstitialDelay.key(), delay) ? std::optional(delay) : std::nullopt;
  const std::optional<int32_t> appliedMinLevel =
      Map(kMinLevelToShowAd.key(), minLevel) ? std::optional(minLevel) : std::nullopt;
  // A tuning file that arrives later replaces the record: the values the network set go back in.
  const auto overlay = [appliedDelay, appliedMinLevel](CONSTATNS& record) {
    if (appliedDelay) record.FREQUENCY_DURATION = *appliedDelay;
    if (appliedMinLevel) record.MIN_LEVEL_FOR_AD = *appliedMinLevel;
  };
  if (tuning) overlay(tuning->VARIABLE);
  if (appliedDelay || appliedMinLevel) XML_CONSTANTS::SetRecordOverlay(kAbTestOverlay, overlay);
  // Without a scooper the values land in a throwaway set, but Map still refreshes the cache.
  MOVEMENTSET unused;
  MOVEMENTSET& set = WiperController::instance ? WiperController::instance->normalSet : unused;
  for (const MovementKey& m : kMovementKeys) Mapvalue(m.key.key(), set.*m.field);
  // This call and the event come after the record, the movement set and log_ are written, so
  // listeners read a finished pass.
  if (tuning) tuning->OnRemoteConfigUpdate();
  onVariablesApplied->Invoke();
  Log::Info("Ad-network variables applied: interstitial delay " + NumberText(delay));
}
