/*
 * Carries fetched remote values into the live tuning record. Start takes that record and creates
 * the service; once the dependency check reports Available, the record's present values are
 * registered as defaults and the first fetch goes out. A successful fetch is activated and
 * ApplyData is posted to the main thread, where it has WriteFetched copy the values, installs an
 * overlay for later records and lets the tuning manager announce the change. The key tables below
 * feed both the defaults and the writing, so the two sides agree on names.
 */
#include "config/Custom_RemoteConfig.h"

#include <cmath>
#include <sstream>
#include <variant>

#include "config/TuningValue.h"
#include "config/XML_CONSTANTS.h"
#include "platform/core/BuildConfig.h"
#include "platform/core/FieldRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Scene.h"

namespace {
using RecordField = std::variant<float CONSTATNS::*, int32_t CONSTATNS::*>;

// A key of a record field carries the field's own name.
struct RecordKey {
  const char* key;
  RecordField field;
  // When false, the key is still registered with a default, but WriteFetched passes over it.
  bool applied;
};
// The name serves as both text and member, so FUEL_BASE yields the key "FUEL_BASE" and
// &CONSTATNS::FUEL_BASE. Renaming the field therefore also renames the key the service must know.
#define BRIMFOLD_REMOTE_KEY(name, applied) \
  RecordKey { #name, &CONSTATNS::name, applied }

// clang-format off
const RecordKey kRecordKeys[] = {
    BRIMFOLD_REMOTE_KEY(FUEL_BASE, true),
    BRIMFOLD_REMOTE_KEY(FUEL_MULTIPLIER, true),
    BRIMFOLD_REMOTE_KEY(FUEL_POWER_FACTOR, true),
    BRIMFOLD_REMOTE_KEY(FUEL_DECREASE_FACTOR, true),
    BRIMFOLD_REMOTE_KEY(SPEED_BASE, true),
    BRIMFOLD_REMOTE_KEY(SPEED_MULTIPLIER, true),
    BRIMFOLD_REMOTE_KEY(SPEED_POWER_FACTOR, true),
    BRIMFOLD_REMOTE_KEY(COIN_BASE, true),
    BRIMFOLD_REMOTE_KEY(COIN_MULTIPLIER, true),
    BRIMFOLD_REMOTE_KEY(COIN_POWER_FACTOR, true),
    BRIMFOLD_REMOTE_KEY(MIN_CUBE_MAGNETISM, true),
    BRIMFOLD_REMOTE_KEY(RELOAD_BUTTON_STATUS, true),
    BRIMFOLD_REMOTE_KEY(BORDER_ALPHA, true),
    BRIMFOLD_REMOTE_KEY(CLOUD_VIBRANCE, true),
    BRIMFOLD_REMOTE_KEY(CLOUD_ALPHA, true),
    BRIMFOLD_REMOTE_KEY(HIT_FEEDBACK, true),
    BRIMFOLD_REMOTE_KEY(MAX_CAMERA_FOV, true),
    BRIMFOLD_REMOTE_KEY(SWIPE_SENSITIVITY, true),
    BRIMFOLD_REMOTE_KEY(DEFAULT_SENSITIVITY, true),
    BRIMFOLD_REMOTE_KEY(SWIPE_SPEED, true),
    BRIMFOLD_REMOTE_KEY(CONTINUE_PERCENTAGE, true),
    BRIMFOLD_REMOTE_KEY(CONTINUE_FREQUENCY, true),
    BRIMFOLD_REMOTE_KEY(BONUS_SCALE, false),
    BRIMFOLD_REMOTE_KEY(IOS_RESOLUTION_FACTOR, true),
    BRIMFOLD_REMOTE_KEY(ANDROID_RESOLUTION_FACTOR, true),
    BRIMFOLD_REMOTE_KEY(TIMESTEP, true),
    BRIMFOLD_REMOTE_KEY(TIMESCALE, true),
    BRIMFOLD_REMOTE_KEY(FREQUENCY_TYPE, true),
    BRIMFOLD_REMOTE_KEY(FREQUENCY_NUMBER, true),
    BRIMFOLD_REMOTE_KEY(MIN_LEVEL_FOR_AD, false),    // an ad-network variable instead
    BRIMFOLD_REMOTE_KEY(FREQUENCY_DURATION, false),  // an ad-network variable instead
    BRIMFOLD_REMOTE_KEY(BANNER_ENABLED, true),
    BRIMFOLD_REMOTE_KEY(CROSSPROMO_V2_ENABLED, true),
    BRIMFOLD_REMOTE_KEY(BOOST_POPUP_ENABLED, true),
    BRIMFOLD_REMOTE_KEY(GDPR_ENABLED, true),
    BRIMFOLD_REMOTE_KEY(TEST_STATUS, true),
    BRIMFOLD_REMOTE_KEY(TEST_STATUS_UPGRADE, true),
};
// clang-format on
#undef BRIMFOLD_REMOTE_KEY

// Entry i of the record's upgrades is the item kUpgradeItems[i].
const char* const kUpgradeItems[] = {"OFFLINE", "COIN", "FUEL", "SPEED"};

struct UpgradeField {
  const char* name;
  float UPGRADES::*field;
};
#define BRIMFOLD_UPGRADE_FIELD(name) \
  UpgradeField { #name, &UPGRADES::name }
const UpgradeField kUpgradeFields[] = {BRIMFOLD_UPGRADE_FIELD(STARTING_COST), BRIMFOLD_UPGRADE_FIELD(PRICE_MULTIPLIER),
                                       BRIMFOLD_UPGRADE_FIELD(PRICE_POWER_FACTOR)};
#undef BRIMFOLD_UPGRADE_FIELD

struct UpgradeKey {
  std::string key;
  size_t entry;
  float UPGRADES::*field;
};

// Built on first use and then shared. Items form the outer loop and fields the inner one, so entry
// 1 with PRICE_MULTIPLIER becomes UPGRADE_COIN_PRICE_MULTIPLIER. Reordering kUpgradeItems would
// point existing keys at other entries of the record.
const std::vector<UpgradeKey>& UpgradeKeys() {
  static const std::vector<UpgradeKey> keys = [] {
    std::vector<UpgradeKey> out;
    for (size_t entry = 0; entry < std::size(kUpgradeItems); ++entry)
      for (const UpgradeField& f : kUpgradeFields)
        out.push_back({std::string("UPGRADE_") + kUpgradeItems[entry] + "_" + f.name, entry, f.field});
    return out;
  }();
  return keys;
}

constexpr const char* kRemoteConfigOverlay = "Custom_RemoteConfig";
}  // namespace

const std::vector<Custom_RemoteConfig::KeyInfo>& Custom_RemoteConfig::Keys() {
  static const std::vector<KeyInfo> keys = [] {
    std::vector<KeyInfo> out;
    for (const RecordKey& k : kRecordKeys) out.push_back({k.key, k.applied});
    for (const UpgradeKey& k : UpgradeKeys()) out.push_back({k.key, true});
    return out;
  }();
  return keys;
}

// Only the component that is the current instance removes the overlay, so the end of a second one
// leaves the active one's overlay in place.
Custom_RemoteConfig::~Custom_RemoteConfig() {
  // What it wrote over the tuning record ends with it.
  if (instance == this) XML_CONSTANTS::SetRecordOverlay(kRemoteConfigOverlay, nullptr);
}

void Custom_RemoteConfig::Awake() {
  EXPOSE_ENUM(_DISABLE_MODE, DisableModeNames());
  EXPOSE_READONLY(isServiceInitialized);
  const auto* status = &dependencyStatus;
  FieldRegistry::Add(
      "Custom_RemoteConfig.dependencyStatus", serial(),
      [status] { return FieldValue(RemoteConfig::DependencyStatusNames().at(static_cast<size_t>(*status))); }, nullptr);
}

void Custom_RemoteConfig::Start() {
  auto* tuning = XML_CONSTANTS::instance;
  if (!tuning) {
    Log::Error("Custom_RemoteConfig: the scene has no XML_CONSTANTS; remote configuration is off");
    return;
  }
  VARIABLE = &tuning->VARIABLE;
  CONSTATNS::Schema().Expose("Custom_RemoteConfig.VARIABLE.", serial(), VARIABLE);
  remoteConfig = std::make_unique<RemoteConfig>(BuildConfig::String("services.remoteConfig"));
  // The service drops its completions when it goes, and it goes with this component.
  remoteConfig->CheckAndFixDependencies([this](RemoteConfig::DependencyStatus s) { DependenciesChecked(s); });
}

RemoteConfig::Defaults Custom_RemoteConfig::DefaultsOf(const CONSTATNS& record) const {
  RemoteConfig::Defaults defaults;
  for (const RecordKey& k : kRecordKeys) {
    if (const auto* f = std::get_if<float CONSTATNS::*>(&k.field))
      defaults.emplace_back(k.key, static_cast<double>(record.*(*f)));
    else
      defaults.emplace_back(k.key, static_cast<int64_t>(record.*std::get<int32_t CONSTATNS::*>(k.field)));
  }
  // A tuning file may carry fewer than four upgrade entries: their keys still default to a number.
  for (const UpgradeKey& k : UpgradeKeys()) {
    // With two upgrade entries, the OFFLINE and COIN keys (entries 0 and 1) read the record, while
    // FUEL and SPEED (2 and 3) get 0.0 instead of indexing past the end.
    const double value = k.entry < record.upgrades.size() ? record.upgrades[k.entry].*k.field : 0.0;
    defaults.emplace_back(k.key, value);
  }
  return defaults;
}

void Custom_RemoteConfig::DependenciesChecked(RemoteConfig::DependencyStatus status) {
  dependencyStatus = status;
  if (status != RemoteConfig::DependencyStatus::Available) {
    Log::Error("Could not resolve all RemoteConfig dependencies: " +
               RemoteConfig::DependencyStatusNames().at(static_cast<size_t>(status)));
    return;
  }
  if (!VARIABLE) return;
  remoteConfig->SetDefaults(DefaultsOf(*VARIABLE));
  Log::Info("RemoteConfig configured and ready!");
  // Must be set before the call below, because FetchDataAsync returns at once while it is false.
  // It follows SetDefaults, so no fetch goes out before the defaults are registered.
  isServiceInitialized = true;
  FetchDataAsync();
}

void Custom_RemoteConfig::FetchDataAsync() {
  if (!remoteConfig || !isServiceInitialized) return;
  Log::Info("Fetching data...");
  // 10 hours times 3600 gives a cache age of 36000 seconds.
  remoteConfig->Fetch(TimeSpan::FromSeconds(kCacheExpirationHours * 3600),
                      [this](RemoteConfig::FetchOutcome outcome) { FetchComplete(outcome); });
}

// The outcome only chooses the first log line. What happens to the record is decided by the
// service's lastFetchStatus, and only Success leads on to ApplyData.
void Custom_RemoteConfig::FetchComplete(RemoteConfig::FetchOutcome outcome) {
  using Outcome = RemoteConfig::FetchOutcome;
  if (outcome == Outcome::Canceled)
    Log::Info("Fetch canceled.");
  else if (outcome == Outcome::Faulted)
    Log::Info("Fetch encountered an error.");
  else
    Log::Info("Fetch completed successfully!");
  const RemoteConfig::ConfigInfo& info = remoteConfig->Info();
  switch (info.lastFetchStatus) {
    case RemoteConfig::LastFetchStatus::Pending:
      Log::Info("Latest Fetch call still pending.");
      return;
    case RemoteConfig::LastFetchStatus::Failure:
      if (info.lastFetchFailureReason == RemoteConfig::FetchFailureReason::Throttled) {
        Log::Info("Fetch throttled until " + info.throttledEndTime.ToString());
      } else if (info.lastFetchFailureReason == RemoteConfig::FetchFailureReason::Error) {
        Log::Info("Fetch failed for unknown reason");
      }
      // The record stays as it is, and the run does not fetch again by itself.
      return;
    case RemoteConfig::LastFetchStatus::Success:
      // Activation comes before queueing, so ApplyData finds the new values already active.
      remoteConfig->Activate();
      QueueApplyData();
      Log::Info("Remote data loaded and ready (last fetch time " + info.fetchTime.ToString() + ").");
      return;
  }
}

void Custom_RemoteConfig::QueueApplyData() {
  // The posted task carries a handle instead of this, since the component or its scene may be gone
  // when the queue runs; the lookup then gives null and nothing is applied.
  const ComponentHandle self = handle();
  MainThreadQueue::Post([self] {
    Scene* scene = Scene::Current();
    if (auto* rc = scene ? scene->Get<Custom_RemoteConfig>(self) : nullptr) rc->ApplyData();
  });
}

void Custom_RemoteConfig::ApplyData() {
  if (_DISABLE_MODE == DISABLE_MODE::GLOBAL || !remoteConfig) return;
  auto* tuning = XML_CONSTANTS::instance;
  if (!tuning) return;
  WriteFetched(tuning->VARIABLE, true);
  // A tuning file that replaces the record after the remote values went in gets them too.
  XML_CONSTANTS::SetRecordOverlay(kRemoteConfigOverlay, [](CONSTATNS& record) {
    // The instance is looked up when the overlay runs, not captured when it is installed. Passing
    // false keeps the line of skipped keys from being logged again for each new record.
    if (const auto* self = instance) self->WriteFetched(record, false);
  });
  // Comes last, so that listeners find the remote values in place and the overlay installed.
  tuning->OnRemoteConfigUpdate();
  Log::Info("duration " + TuningValue::Number(tuning->VARIABLE.FREQUENCY_DURATION));
}

void Custom_RemoteConfig::WriteFetched(CONSTATNS& record, bool report) const {
  using Source = RemoteConfig::ValueSource;
  // A full copy taken before any write; KeepSound draws on it to restore single fields whose
  // fetched value is refused.
  const CONSTATNS before = record;
  std::vector<std::string> skipped;
  for (const RecordKey& k : kRecordKeys) {
    if (!k.applied) continue;
    Source source = Source::Static;
    if (const auto* f = std::get_if<float CONSTATNS::*>(&k.field)) {
      const double value = remoteConfig->GetDouble(k.key, &source);
      // Values from any other source are left alone. The defaults were taken from the record at
      // start, so writing them back could undo what a later tuning file brought.
      if (source != Source::Remote) continue;
      // Tested after narrowing: 1e39 is finite as a double but lies above the largest float, about
      // 3.4e38, and would enter the record as infinity.
      if (!std::isfinite(static_cast<float>(value))) {
        skipped.push_back(std::string(k.key) + " (beyond the range of a float)");
        continue;
      }
      record.*(*f) = static_cast<float>(value);
    } else {
      // For example, 4294967297 (2^32 + 1) is stored as 1, and 4294967295 as -1.
      const int64_t value = remoteConfig->GetLong(k.key, &source);
      if (source != Source::Remote) continue;
      // The record's integers are 32 bits wide: the service's 64-bit value keeps its low half.
      record.*std::get<int32_t CONSTATNS::*>(k.field) = static_cast<int32_t>(static_cast<uint32_t>(value));
    }
  }
  for (const UpgradeKey& k : UpgradeKeys()) {
    Source source = Source::Static;
    const double value = remoteConfig->GetDouble(k.key, &source);
    if (source != Source::Remote) continue;
    // The record is not grown to fit a key: with two entries, a fetched UPGRADE_FUEL_STARTING_COST
    // (entry 2) is skipped and named in the report.
    if (k.entry >= record.upgrades.size()) {
      skipped.push_back(k.key + " (the record has " + std::to_string(record.upgrades.size()) + " upgrade entries)");
    } else if (!std::isfinite(static_cast<float>(value))) {
      skipped.push_back(k.key + " (beyond the range of a float)");
    } else {
      record.upgrades[k.entry].*k.field = static_cast<float>(value);
    }
  }
  // Runs once all writes are done. If COIN_BASE was 1.5 and -2 was fetched, it goes back to 1.5
  // with a warning, while the other accepted values stay.
  TuningValue::KeepSound(record, before, "Remote configuration");
  if (report && !skipped.empty()) {
    std::string line = "Remote configuration: not applied:";
    for (size_t i = 0; i < skipped.size(); ++i) line += (i ? ", " : " ") + skipped[i];
    Log::Warning(line);
  }
}
