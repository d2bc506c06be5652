/*
 * Turns event parameters into one JSON object and back, keeping their order and whether each value
 * is text, an integer or floating point.
 */
#include "platform/storage/AnalyticsEvent.h"

#include <nlohmann/json.hpp>

#include "platform/core/JsonInput.h"

using Json = nlohmann::ordered_json;

std::string AnalyticsParametersToJson(const std::vector<AnalyticsParameter>& parameters) {
  Json object = Json::object();
  for (const auto& p : parameters) std::visit([&](const auto& v) { object[p.name] = v; }, p.value);
  // Bytes that are not valid UTF-8 become U+FFFD; the default handler would throw on them.
  return object.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<std::vector<AnalyticsParameter>> AnalyticsParametersFromJson(const std::string& json) {
  const Json object = JsonInput::ParseOrdered(json);
  if (!object.is_object()) return std::nullopt;
  std::vector<AnalyticsParameter> out;
  for (const auto& [name, v] : object.items()) {
    if (v.is_string()) {
      out.push_back({name, v.get<std::string>()});
    } else if (v.is_number_integer()) {
      out.push_back({name, v.get<int64_t>()});
    } else if (v.is_number_float()) {
      out.push_back({name, v.get<double>()});
    } else {
      // A boolean, null, array or nested object rejects the whole text, not just this entry.
      return std::nullopt;
    }
  }
  return out;
}
