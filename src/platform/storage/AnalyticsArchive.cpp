/*
 * Keeps received analytics events in a SQLite file, one transaction per batch. The constructor
 * opens the file and creates the table, or throws. Store takes the mutex, runs Insert between
 * BEGIN and COMMIT, and returns the tally Insert filled in. The primary key of install and
 * sequence number decides whether an event is new.
 */
#include "platform/storage/AnalyticsArchive.h"

#include <stdexcept>

#include "platform/core/DateTime.h"
#include "platform/storage/SqlStatement.h"

namespace {
constexpr const char* kArchiveSchema =
    "CREATE TABLE IF NOT EXISTS analytics_events(install TEXT NOT NULL, seq INTEGER NOT NULL, service TEXT NOT NULL, "
    "name TEXT NOT NULL, parameters TEXT NOT NULL, time INTEGER NOT NULL, batch TEXT NOT NULL, "
    "received INTEGER NOT NULL, PRIMARY KEY(install, seq))";

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
}  // namespace

AnalyticsArchive::AnalyticsArchive(const std::string& path) {
  const bool opened =
      sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
  // A report reading the file meanwhile holds its lock only briefly.
  if (opened) sqlite3_busy_timeout(db, 500);
  if (!opened || !Exec(db, "PRAGMA journal_mode=WAL") || !Exec(db, kArchiveSchema)) {
    // SQLite can hand back a handle even when opening fails, so its message is read before the
    // handle is closed. The destructor does not run after a throw, which is why the closing
    // happens here.
    const std::string why = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    db = nullptr;
    throw std::runtime_error("cannot open the analytics database " + path + " (" + why + ")");
  }
}

AnalyticsArchive::~AnalyticsArchive() { sqlite3_close(db); }

std::optional<AnalyticsArchive::Stored> AnalyticsArchive::Store(const std::string& install, const std::string& batch,
                                                                const std::vector<NumberedAnalyticsEvent>& events) {
  std::lock_guard lock(mutex);
  Stored out;
  // Takes the write lock at once, so waiting for another writer happens here and not midway
  // through the batch.
  if (!Exec(db, "BEGIN IMMEDIATE")) return std::nullopt;
  if (!Insert(install, batch, events, out) || !Exec(db, "COMMIT")) {
    Exec(db, "ROLLBACK");
    return std::nullopt;
  }
  return out;
}

bool AnalyticsArchive::Insert(const std::string& install, const std::string& batch,
                              const std::vector<NumberedAnalyticsEvent>& events, Stored& out) {
  SqlStatement insert(db,
                      "INSERT OR IGNORE INTO analytics_events(install, seq, service, name, parameters, time, batch, "
                      "received) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
  if (!insert) return false;
  const int64_t received = WallClock::UnixSeconds();
  for (const auto& [seq, e] : events) {
    insert.Reset();
    insert.Bind(1, install).Bind(2, seq).Bind(3, e.service).Bind(4, e.name);
    insert.Bind(5, AnalyticsParametersToJson(e.parameters)).Bind(6, e.unixMillis).Bind(7, batch).Bind(8, received);
    // An ignored row leaves the change count at 0: numbers 4, 5, 5 on an empty table give two
    // stored and one duplicate.
    if (!insert.Step()) return false;
    (sqlite3_changes(db) > 0 ? out.stored : out.duplicates) += 1;
  }
  return true;
}
