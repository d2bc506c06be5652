/*
 * Queues analytics events in memory and moves them into the settings database when Write is
 * called. Append and MarkSent only fill pending and marking; Write puts both into the open
 * transaction, and Committed then drops what was written. Until Committed runs, the in-memory
 * copies remain, so the next Write repeats a transaction that failed. Attached must supply a
 * handle before rows can be read, and Detached cuts both links to the database.
 */
#include "platform/storage/AnalyticsEventTable.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <random>

#include "platform/core/Log.h"
#include "platform/storage/SettingsDatabase.h"
#include "platform/storage/SqlStatement.h"

namespace {
// AUTOINCREMENT never hands out a deleted row's number again, so a sequence number stays unique
// within the install.
constexpr const char* kEventTableSchema[] = {
    "CREATE TABLE IF NOT EXISTS analytics_events(id INTEGER PRIMARY KEY AUTOINCREMENT, service TEXT NOT NULL, "
    "name TEXT NOT NULL, parameters TEXT NOT NULL, time INTEGER NOT NULL, sent INTEGER NOT NULL DEFAULT 0)",
    "CREATE INDEX IF NOT EXISTS analytics_events_unsent ON analytics_events(id) WHERE sent = 0",
    "CREATE TABLE IF NOT EXISTS analytics_state(key TEXT PRIMARY KEY, value TEXT NOT NULL)",
};

// Four 32-bit draws give 32 hexadecimal digits; each part has a ninth character for the
// terminating null.
std::string RandomInstallId() {
  std::random_device device;
  std::string id;
  for (int i = 0; i < 4; ++i) {
    std::array<char, 9> part{};
    std::snprintf(part.data(), part.size(), "%08x", static_cast<unsigned>(device()));
    id += part.data();
  }
  return id;
}
}  // namespace

AnalyticsEventTable::AnalyticsEventTable(SettingsDatabase& db) : database(&db) { db.AddWriter(*this); }

AnalyticsEventTable::~AnalyticsEventTable() {
  // Null once Detached has run; the database must not be touched then.
  if (!database) return;
  database->Flush();  // what the last frame recorded
  database->RemoveWriter(*this);
}

void AnalyticsEventTable::Attached(sqlite3* db) {
  handle = db;
  ready = PrepareSchema(db);
}

void AnalyticsEventTable::Detached() {
  database = nullptr;
  handle = nullptr;
  ready = false;
}

bool AnalyticsEventTable::PrepareSchema(sqlite3* db) {
  if (!db) return false;
  for (const char* sql : kEventTableSchema)
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) return false;
  // The fresh id is kept only if none is stored yet, so the value is read back instead of assumed.
  SqlStatement keep(db, "INSERT OR IGNORE INTO analytics_state(key, value) VALUES('install', ?1)");
  if (!keep || !keep.Bind(1, RandomInstallId()).Step()) return false;
  SqlStatement read(db, "SELECT value FROM analytics_state WHERE key = 'install'");
  if (!read || !read.NextRow()) return false;
  install = read.Text(0);
  return !install.empty();
}

bool AnalyticsEventTable::Write(sqlite3* db) {
  // Forgets what an earlier transaction wrote but did not commit; Committed would otherwise drop
  // events that are not saved.
  eventsWritten = 0;
  marksWritten.clear();
  if (!ready) ready = PrepareSchema(db);
  const bool ok = ready && WriteEvents(db) && WriteMarks(db);
  // Logs once per run of failures; a success arms the message again.
  if (!ok && !failureLogged) Log::Error(std::string("Analytics events could not be saved: ") + sqlite3_errmsg(db));
  failureLogged = !ok;
  return ok;
}

bool AnalyticsEventTable::WriteEvents(sqlite3* db) {
  if (pending.empty()) return true;
  SqlStatement insert(db, "INSERT INTO analytics_events(service, name, parameters, time) VALUES(?1, ?2, ?3, ?4)");
  if (!insert) return false;
  for (const AnalyticsEvent& e : pending) {
    insert.Reset();
    insert.Bind(1, e.service).Bind(2, e.name).Bind(3, AnalyticsParametersToJson(e.parameters)).Bind(4, e.unixMillis);
    if (!insert.Step()) return false;
  }
  eventsWritten = pending.size();
  return true;
}

bool AnalyticsEventTable::WriteMarks(sqlite3* db) {
  if (marking.empty()) return true;
  SqlStatement mark(db, "UPDATE analytics_events SET sent = 1 WHERE id = ?1");
  if (!mark) return false;
  for (const int64_t seq : marking) {
    mark.Reset();
    if (!mark.Bind(1, seq).Step()) return false;
  }
  marksWritten = marking;
  return true;
}

void AnalyticsEventTable::Committed() {
  // Only the written front goes: with 3 written and 1 appended since, that 1 stays.
  pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(eventsWritten));
  for (const int64_t seq : marksWritten) marking.erase(seq);
  eventsWritten = 0;
  marksWritten.clear();
}

std::vector<NumberedAnalyticsEvent> AnalyticsEventTable::ReadUnsent(size_t limit) {
  std::vector<NumberedAnalyticsEvent> rows;
  if (!ready || limit == 0) return rows;
  SqlStatement select(handle,
                      "SELECT id, service, name, parameters, time FROM analytics_events WHERE sent = 0 ORDER BY id "
                      "LIMIT ?1");
  if (!select) return rows;
  // Rows being marked still read as unsent and are skipped below, so with a limit of 10 and 3
  // marks, 13 rows are asked for.
  select.Bind(1, static_cast<int64_t>(limit + marking.size()));
  while (rows.size() < limit && select.NextRow()) {
    const int64_t seq = select.Int(0);
    if (marking.contains(seq)) continue;
    AnalyticsEvent e{select.Text(1), select.Text(2), {}, select.Int(4)};
    // A damaged parameter text still lets the event go, without its parameters.
    if (auto parameters = AnalyticsParametersFromJson(select.Text(3))) e.parameters = std::move(*parameters);
    rows.push_back({seq, std::move(e)});
  }
  return rows;
}

void AnalyticsEventTable::MarkSent(const std::vector<int64_t>& seqs) { marking.insert(seqs.begin(), seqs.end()); }

size_t AnalyticsEventTable::queuedCount() {
  size_t written = 0;
  if (ready) {
    SqlStatement count(handle, "SELECT COUNT(*) FROM analytics_events WHERE sent = 0");
    if (count && count.NextRow()) written = static_cast<size_t>(count.Int(0));
  }
  // With 5 unsent rows, 2 marks and 1 pending event this gives 4. The minimum keeps the unsigned
  // subtraction from wrapping when there are more marks than rows.
  return written - std::min(written, marking.size()) + pending.size();
}
