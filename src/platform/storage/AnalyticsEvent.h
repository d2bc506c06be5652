#pragma once
// One analytics event as the services record it: which service carries it, its name, its
// parameters (text, 64-bit integer or floating point, in the order given) and the wall-clock
// time it was recorded. Stored in the settings database until a collector has it, and in the
// collector's own database after that.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

using AnalyticsValue = std::variant<std::string, int64_t, double>;

struct AnalyticsParameter {
  std::string name;
  AnalyticsValue value;
  bool operator==(const AnalyticsParameter&) const = default;
};

struct AnalyticsEvent {
  std::string service;
  std::string name;
  std::vector<AnalyticsParameter> parameters;
  int64_t unixMillis = 0;  // UTC, as the wall clock (with its offset) read it
};

// An event with its number in the install's sequence (the row id of the queue it came from).
struct NumberedAnalyticsEvent {
  int64_t seq = 0;
  AnalyticsEvent event;
};

// Parameters as a JSON object; integers and floating point stay apart ("3" and "3.0").
std::string AnalyticsParametersToJson(const std::vector<AnalyticsParameter>& parameters);
// Nothing when `json` is not an object of text, integer and number values.
std::optional<std::vector<AnalyticsParameter>> AnalyticsParametersFromJson(const std::string& json);
