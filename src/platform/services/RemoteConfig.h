#pragma once
// The remote-configuration service: a key-value store of values with registered defaults,
// filled from a JSON document that a studio server publishes. The document is one object of
// key → number or string, fetched over HTTP from the server's kDocumentPath.
//
//   CheckAndFixDependencies  whether the service can work at all (an address is configured)
//   SetDefaults              the keys the game knows, their types and fallback values
//   Fetch(expiry)            downloads the document unless the last one is younger than
//                            `expiry` (then the cached copy answers, without the network)
//   Activate                 the fetched values become the ones that reads answer
//   GetDouble/GetLong/GetString  typed reads: the activated value, else the default
//
// Fetched and activated values, their fetch time and any throttle end time are kept in the
// stored settings, so a start without network reads what the last run activated. Entries the
// service cannot read (keys without a default, values of the wrong type or out of range)
// are left out with one log line per document; a body that is not a JSON object changes
// nothing. A server that answers 429 throttles the service: no request goes out before the
// throttle end time, which doubles from one minute up to an hour while the server keeps
// refusing.
//
// Every completion runs on the main thread, in a later frame (MainThreadQueue). A service
// that is destroyed drops the completions still owed.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/EnumNames.h"

class StudioServer;

class RemoteConfig {
 public:
  static constexpr const char* kDocumentPath = "/remote_config.json";

  // UnavailableDisabled: no address configured; UnavailableInvalid: the address is not an
  // http:// or https:// address.
#define REMOTECONFIG_DEPENDENCYSTATUS_MEMBERS(X)                                              \
  X(Available)                                                                                \
  X(UnavailableDisabled) X(UnavailableInvalid) X(UnavailableMissing) X(UnavailablePermission) \
      X(UnavailableUpdaterequired) X(UnavailableUpdating) X(UnavailableOther)
  BRIMFOLD_CLASS_ENUM(DependencyStatus, int32_t, REMOTECONFIG_DEPENDENCYSTATUS_MEMBERS, DependencyStatusNames)
  enum class LastFetchStatus : int32_t { Success, Failure, Pending };
  enum class FetchFailureReason : int32_t { Invalid, Throttled, Error };
  // How a fetch ended: Faulted when it failed (the last-fetch status says why).
  enum class FetchOutcome : int32_t { Completed, Canceled, Faulted };
  // Where a read value came from.
  enum class ValueSource : int32_t { Static, Default, Remote };

  struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Failure;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    DateTime throttledEndTime;
    DateTime fetchTime;  // when the values last fetched left the server
  };

  using Value = std::variant<int64_t, double, std::string>;
  using Defaults = std::vector<std::pair<std::string, Value>>;

  // `serverAddress`: the studio server's base address ("http://host:port").
  explicit RemoteConfig(std::string serverAddress);
  ~RemoteConfig();
  RemoteConfig(const RemoteConfig&) = delete;
  RemoteConfig& operator=(const RemoteConfig&) = delete;

  void CheckAndFixDependencies(std::function<void(DependencyStatus)> done);
  void SetDefaults(const Defaults& defaults);
  // A fetch asked for while one is in flight ends with it.
  void Fetch(TimeSpan cacheExpiration, std::function<void(FetchOutcome)> done);
  // True when fetched values not yet activated became the active ones.
  bool Activate();
  const ConfigInfo& Info() const;

  double GetDouble(const std::string& key, ValueSource* source = nullptr) const;
  int64_t GetLong(const std::string& key, ValueSource* source = nullptr) const;
  std::string GetString(const std::string& key, ValueSource* source = nullptr) const;

  std::string documentAddress() const;
  // Serves `file` (read afresh on every request) as the document of a studio server.
  static void ServeDocument(StudioServer& server, const std::string& file);

 private:
  struct State;
  std::shared_ptr<State> state;
};
