/*
 * Parses JSON text for both the sorted and the ordered document type through one template,
 * reporting bad syntax and excessive nesting alike as a discarded value.
 */
#include "platform/core/JsonInput.h"

namespace {
struct TooDeep {};

template <class Json>
Json ParseLimited(std::string_view text, std::string* why) {
  Json value;
  try {
    value = Json::parse(
        text,
        [](int depth, typename Json::parse_event_t event, Json&) {
          // `depth` counts the arrays and objects around the one that starts.
          const bool opens = event == Json::parse_event_t::array_start || event == Json::parse_event_t::object_start;
          // The outermost bracket arrives with depth 0, so the 64th level arrives with 63 and
          // passes, while the 65th arrives with 64 and is refused. Throwing abandons the parse at
          // once.
          if (opens && depth >= JsonInput::kMaxDepth) throw TooDeep{};
          return true;
        },
        false);
  } catch (const TooDeep&) {
    if (why) *why = "nests deeper than " + std::to_string(JsonInput::kMaxDepth) + " levels";
    return Json(Json::value_t::discarded);
  }
  // On success `why` is left untouched.
  if (value.is_discarded() && why) *why = "not valid JSON";
  return value;
}
}  // namespace

nlohmann::json JsonInput::Parse(std::string_view text, std::string* why) {
  return ParseLimited<nlohmann::json>(text, why);
}

nlohmann::ordered_json JsonInput::ParseOrdered(std::string_view text, std::string* why) {
  return ParseLimited<nlohmann::ordered_json>(text, why);
}
