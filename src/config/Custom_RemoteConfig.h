#pragma once
// Remote configuration over the tuning record. When started it registers the live record's
// values as the service's defaults, under keys named after the fields (the upgrade curves as
// UPGRADE_<item>_<field>), and fetches once; a fetch within ten hours of the last one is
// answered from the service's cache. On success the fetched values go into the live record
// and the tuning manager announces the change.
//
// The remote values outrank the tuning file: a tuning file that arrives after them gets them
// too before anyone hears of it. A start without network applies the values that the last
// successful fetch activated; a throttled fetch is tried again once the throttle ends.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/CONSTATNS.h"
#include "config/ConfigState.h"
#include "platform/animation/Sequence.h"
#include "platform/core/Event.h"
#include "platform/core/SceneSingleton.h"
#include "platform/core/StateField.h"
#include "platform/services/RemoteConfig.h"
#include "presentation/DISABLE_MODE.h"

class Custom_RemoteConfig : public SceneSingleton<Custom_RemoteConfig> {
 public:
  // Only GLOBAL has an effect: fetched values are then not applied.
  using DISABLE_MODE = ::DISABLE_MODE;
  static const std::vector<std::string>& DisableModeNames() { return DISABLE_MODE_Names(); }
  using ON_CONFIG_LOADED = Event<>::Handler;
  static constexpr double kCacheExpirationHours = 10;

  DISABLE_MODE _DISABLE_MODE = DISABLE_MODE::NONE;
  bool isServiceInitialized = false;  // set once the defaults are registered
  RemoteConfig::DependencyStatus dependencyStatus = RemoteConfig::DependencyStatus::UnavailableOther;
  static constexpr StateField<&ConfigState::on_Config_Loaded> on_Config_Loaded{};
  CONSTATNS* VARIABLE = nullptr;  // the tuning manager's live record, from start on

  Custom_RemoteConfig() = default;
  ~Custom_RemoteConfig() override;

  void Awake() override;
  void Start() override;

  void FetchDataAsync();
  void Fetch_Btn_Click() { FetchDataAsync(); }
  // Main thread: writes the fetched values into the live record, then the manager announces them.
  void ApplyData();

  // Every key in registration order, and whether a fetched value of it is applied.
  struct KeyInfo {
    std::string key;
    bool applied;
  };
  static const std::vector<KeyInfo>& Keys();

  RemoteConfig* service() const { return remoteConfig.get(); }

 private:
  void DependenciesChecked(RemoteConfig::DependencyStatus status);
  void FetchComplete(RemoteConfig::FetchOutcome outcome);
  RemoteConfig::Defaults DefaultsOf(const CONSTATNS& record) const;
  // Writes the values that came from the service into `record`; with `report`, one log line
  // names those it could not write.
  void WriteFetched(CONSTATNS& record, bool report) const;
  void QueueApplyData();

  std::unique_ptr<RemoteConfig> remoteConfig;
};
