/*
 * Converts event batches to JSON for sending and back with strict checks for receiving. Reading
 * goes from the outside in: the batch's names, then the size of its list, then each event with its
 * parameters. One bad field anywhere refuses the whole batch, so a caller never gets part of one.
 */
#include "platform/services/AnalyticsBatch.h"

#include <nlohmann/json.hpp>

#include "platform/core/JsonInput.h"

using Json = nlohmann::ordered_json;

namespace {
constexpr size_t kMaxTextBytes = 256;  // install, service and event names

// The member `key` of an object, without copying it (a hostile value may nest deeply).
const Json* Member(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

// Accepts the null that Member returns for a missing key, so callers need no check of their own.
// The limit counts bytes, not characters.
bool IsName(const Json* j) {
  return j && j->is_string() && !j->get_ref<const std::string&>().empty() &&
         j->get_ref<const std::string&>().size() <= kMaxTextBytes;
}

// Missing parameters mean an empty list, but a value that is present and not an object is an
// error.
std::optional<std::vector<AnalyticsParameter>> ParametersFromJson(const Json* j) {
  if (!j) return std::vector<AnalyticsParameter>{};
  if (!j->is_object()) return std::nullopt;
  // Parameters are flat: a nested object or array is refused here, so the text dumped below is one
  // level deep.
  for (const auto& v : *j)
    if (v.is_structured()) return std::nullopt;
  return AnalyticsParametersFromJson(j->dump());
}

// One event of a batch, or nothing when a field is missing or of the wrong kind.
std::optional<NumberedAnalyticsEvent> EventFromJson(const Json& j) {
  if (!j.is_object()) return std::nullopt;
  const Json* seq = Member(j, "seq");
  const Json* time = Member(j, "time");
  // The integer test comes before the read, since get would throw on text. An unsigned number too
  // large for int64_t turns negative in the conversion and is refused along with zero.
  if (!seq || !seq->is_number_integer() || seq->get<int64_t>() <= 0 || !time || !time->is_number_integer())
    return std::nullopt;
  const Json* service = Member(j, "service");
  const Json* name = Member(j, "name");
  if (!IsName(service) || !IsName(name)) return std::nullopt;
  auto parameters = ParametersFromJson(Member(j, "parameters"));
  if (!parameters) return std::nullopt;
  return NumberedAnalyticsEvent{
      seq->get<int64_t>(),
      {service->get<std::string>(), name->get<std::string>(), std::move(*parameters), time->get<int64_t>()}};
}
}  // namespace

AnalyticsBatch AnalyticsBatch::Of(std::string install, std::vector<NumberedAnalyticsEvent> events) {
  AnalyticsBatch b;
  // The name depends only on the install and the end numbers, so sending the same events again
  // gives the same one: install "a1" with events 7 to 9 becomes "a1:7-9". It is built before
  // install and events are moved from. An empty list leaves it empty, which FromJson refuses.
  if (!events.empty())
    b.id = install + ":" + std::to_string(events.front().seq) + "-" + std::to_string(events.back().seq);
  b.install = std::move(install);
  b.events = std::move(events);
  return b;
}

std::string AnalyticsBatch::ToJson() const {
  Json list = Json::array();
  for (const auto& [seq, e] : events) {
    // The parameters arrive as JSON text and are parsed again so that they nest as an object
    // instead of an escaped string.
    list.push_back({{"seq", seq},
                    {"service", e.service},
                    {"name", e.name},
                    {"time", e.unixMillis},
                    {"parameters", Json::parse(AnalyticsParametersToJson(e.parameters))}});
  }
  const Json batch = {{"batch", id}, {"install", install}, {"events", std::move(list)}};
  // Game text may hold invalid UTF-8, on which dump throws by default; the replace handler
  // substitutes a replacement character, so one bad string can't stop the batch.
  return batch.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<AnalyticsBatch> AnalyticsBatch::FromJson(const std::string& text, std::string& error) {
  const Json j = JsonInput::ParseOrdered(text);
  if (!j.is_object()) return error = "the body is not a JSON object", std::nullopt;
  const Json* batch = Member(j, "batch");
  const Json* install = Member(j, "install");
  if (!IsName(batch) || !IsName(install)) return error = "\"batch\" and \"install\" must be names", std::nullopt;
  const Json* list = Member(j, "events");
  // The count is checked before any event is converted, which bounds the work one body can cause.
  if (!list || !list->is_array() || list->size() > kMaxEvents)
    return error = "\"events\" must be a list of at most " + std::to_string(kMaxEvents) + " events", std::nullopt;
  AnalyticsBatch b;
  b.id = batch->get<std::string>();
  b.install = install->get<std::string>();
  for (size_t i = 0; i < list->size(); ++i) {
    auto e = EventFromJson((*list)[i]);
    if (!e) return error = "event " + std::to_string(i) + " is malformed", std::nullopt;
    b.events.push_back(std::move(*e));
  }
  return b;
}
