/*
 * Counts stored events per service and name, from an SQLite file or a database server. For a file,
 * the ways of opening it are tried in turn until one gives a complete count; each time the table's
 * columns are inspected first, because they decide which query can run. The helpers return an
 * empty string for success and otherwise the reason, which ends up in the result's error.
 */
#include "platform/storage/AnalyticsEventCounts.h"

#include <filesystem>

#include "platform/storage/PostgresDatabase.h"
#include "platform/storage/SqlStatement.h"
#include "platform/storage/StudioStore.h"
#include "platform/storage/SqliteReading.h"

namespace {
// Whether the events table exists and has the game queue's "sent" column; an error otherwise.
std::string InspectTable(sqlite3* db, bool& hasQueue) {
  SqlStatement columns(db, "PRAGMA table_info(analytics_events)");
  if (!columns) return sqlite3_errmsg(db);
  bool any = false;
  while (columns.NextRow()) {
    any = true;
    hasQueue = hasQueue || columns.Text(1) == "sent";
  }
  if (!columns.finished()) return sqlite3_errmsg(db);
  return any ? std::string() : std::string("it holds no analytics events table");
}

// The counts, or the reason they cannot be read.
std::string CountRows(sqlite3* db, std::vector<AnalyticsEventCounts::Row>& rows) {
  bool hasQueue = false;
  if (std::string why = InspectTable(db, hasQueue); !why.empty()) return why;
  // `sent = 0` is 1 or 0 per row, so rows with sent 0, 0 and 1 give a count of 3 and 2 queued.
  // Naming the column where it is absent would fail the whole query.
  SqlStatement select(db, hasQueue ? "SELECT service, name, COUNT(*), SUM(sent = 0) FROM analytics_events "
                                     "GROUP BY service, name ORDER BY service, name"
                                   : "SELECT service, name, COUNT(*) FROM analytics_events "
                                     "GROUP BY service, name ORDER BY service, name");
  if (!select) return sqlite3_errmsg(db);
  while (select.NextRow()) {
    AnalyticsEventCounts::Row row{select.Text(0), select.Text(1), select.Int(2), std::nullopt};
    if (hasQueue) row.queued = select.Int(3);
    rows.push_back(std::move(row));
  }
  return select.finished() ? std::string() : std::string(sqlite3_errmsg(db));
}
}  // namespace

AnalyticsEventCounts::Result AnalyticsEventCounts::Read(const std::string& path) {
  Result result;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    result.error = "no analytics database at " + path;
    return result;
  }
  std::string why;
  for (const SqliteReading::Way& way : SqliteReading::Ways(path)) {
    sqlite3* db = nullptr;
    std::string failure;
    if (sqlite3_open_v2(way.name.c_str(), &db, way.flags, nullptr) != SQLITE_OK) {
      failure = db ? sqlite3_errmsg(db) : "out of memory";
    } else {
      sqlite3_busy_timeout(db, 1000);
      // A way that failed midway may have left rows behind; they would be listed twice.
      result.rows.clear();
      failure = CountRows(db, result.rows);
    }
    // A failed open usually still yields a handle, so both outcomes close it; closing null does
    // nothing.
    sqlite3_close(db);
    if (failure.empty()) return result;
    if (why.empty()) why = failure;  // the best way's reason
  }
  result.rows.clear();
  result.error = path + " is not a readable analytics database (" + why + ")";
  return result;
}

AnalyticsEventCounts::Result AnalyticsEventCounts::ReadServer(const std::string& url, std::string& shown) {
  Result result;
  try {
    PostgresDatabase database(url, 1);
    // Set before counting, so the caller has it even when the count fails; if connecting throws,
    // `shown` is left as it was.
    shown = database.Describe();
    std::vector<StudioStore::EventCount> counts;
    const auto status = StudioStore::CountEvents(database, counts);
    if (status != SqlDatabase::Status::Ok) {
      result.error = shown + " holds no readable analytics events";
      return result;
    }
    for (auto& c : counts) result.rows.push_back({std::move(c.service), std::move(c.name), c.count, std::nullopt});
  } catch (const std::exception& e) {
    result.error = e.what();
  }
  return result;
}
