#pragma once
// The collector's database (analytics.db in the studio server's folder): every event received,
// keyed by its install and its number in that install's sequence, so a batch that arrives twice
// (the answer to the first was lost) is stored once. Safe to call from several server threads.
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/storage/AnalyticsEvent.h"

struct sqlite3;

class AnalyticsArchive {
 public:
  struct Stored {
    size_t stored = 0;      // new events
    size_t duplicates = 0;  // events this archive already had
  };

  // Opens or creates the file; throws std::runtime_error naming it when that fails.
  explicit AnalyticsArchive(const std::string& path);
  ~AnalyticsArchive();
  AnalyticsArchive(const AnalyticsArchive&) = delete;
  AnalyticsArchive& operator=(const AnalyticsArchive&) = delete;

  // One batch, in one transaction; nothing when the database refused it (nothing is kept then).
  std::optional<Stored> Store(const std::string& install, const std::string& batch,
                              const std::vector<NumberedAnalyticsEvent>& events);

 private:
  bool Insert(const std::string& install, const std::string& batch, const std::vector<NumberedAnalyticsEvent>& events,
              Stored& out);

  std::mutex mutex;
  sqlite3* db = nullptr;
};
