#pragma once
// A batch of queued events as the game posts it to the collector, in JSON:
//
//   {"batch":"<install>:<first>-<last>","install":"<install>",
//    "events":[{"seq":7,"service":"appAnalytics","name":"Launch","time":1767139200000,"parameters":{}}]}
//
// An event is named by its install and its number in that install's sequence; the collector
// keeps each pair once, so a batch sent again (its answer was lost) is counted once.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/storage/AnalyticsEvent.h"

struct AnalyticsBatch {
  static constexpr size_t kMaxEvents = 1000;

  std::string id;
  std::string install;
  std::vector<NumberedAnalyticsEvent> events;

  // A batch of `events` (oldest first) of this install.
  static AnalyticsBatch Of(std::string install, std::vector<NumberedAnalyticsEvent> events);
  std::string ToJson() const;
  // Nothing, and `error` says why, when `text` is not a well-formed batch.
  static std::optional<AnalyticsBatch> FromJson(const std::string& text, std::string& error);
};
