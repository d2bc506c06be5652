/*
 * Runs work as SQL transactions on a single SQLite connection. The constructor opens the file and
 * switches it to WAL, or throws. Transaction then holds the mutex from BEGIN to COMMIT or ROLLBACK
 * and hands the work a FileSession, whose Exec prepares, binds, steps and finalizes one statement
 * per call. The Status the work returns decides between commit and rollback.
 */
#include "platform/storage/SqliteDatabase.h"

#include <sqlite3.h>

#include <stdexcept>

namespace {
bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// "$1" becomes "?1": SQLite numbers parameters so only with a question mark.
std::string NumberedForSqlite(std::string sql) {
  for (size_t i = 0; i + 1 < sql.size(); ++i)
    if (sql[i] == '$' && sql[i + 1] >= '0' && sql[i + 1] <= '9') sql[i] = '?';
  return sql;
}
}  // namespace

class SqliteDatabase::FileSession : public SqlDatabase::Session {
 public:
  explicit FileSession(sqlite3* db) : db(db) {}

  Status Exec(const std::string& sql, const std::vector<Value>& params, Rows* rows, int64_t* changes) override {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, NumberedForSqlite(sql).c_str(), -1, &stmt, nullptr) != SQLITE_OK) return Status::Failed;
    for (size_t i = 0; i < params.size(); ++i) {
      const int at = static_cast<int>(i + 1);
      if (const auto* n = std::get_if<int64_t>(&params[i])) {
        sqlite3_bind_int64(stmt, at, *n);
      } else {
        const std::string& text = std::get<std::string>(params[i]);
        // The explicit size keeps text with zero bytes whole; SQLITE_TRANSIENT makes SQLite take
        // its own copy.
        sqlite3_bind_text(stmt, at, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      }
    }
    int step;
    // Steps to the end even when the caller wants no rows, since only SQLITE_DONE counts as
    // success.
    while ((step = sqlite3_step(stmt)) == SQLITE_ROW) {
      if (!rows) continue;
      auto& row = rows->emplace_back();
      for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
        // The text is fetched before its byte count because fetching may convert the value. NULL
        // becomes an empty string.
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
        row.emplace_back(t ? std::string(t, static_cast<size_t>(sqlite3_column_bytes(stmt, c))) : std::string());
      }
    }
    sqlite3_finalize(stmt);
    if (changes) *changes = sqlite3_changes(db);
    return step == SQLITE_DONE ? Status::Ok : Status::Failed;
  }

 private:
  sqlite3* db;
};

SqliteDatabase::SqliteDatabase(std::string path) : file(std::move(path)) {
  const bool opened =
      sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
  // A report reading the file, or another server writing it, holds its lock only briefly.
  if (opened) sqlite3_busy_timeout(db, 5000);
  if (!opened || !::Exec(db, "PRAGMA journal_mode=WAL")) {
    const std::string why = db ? sqlite3_errmsg(db) : "out of memory";
    // A failed open usually still yields a handle to close. The message is copied first, as it
    // belongs to the connection.
    sqlite3_close(db);
    db = nullptr;
    throw std::runtime_error("cannot open the database " + file + " (" + why + ")");
  }
}

SqliteDatabase::~SqliteDatabase() { sqlite3_close(db); }

SqlDatabase::Status SqliteDatabase::Transaction(const Work& work, bool writes) {
  // The mutex is not recursive, so work must not call Transaction on the same database.
  std::lock_guard lock(mutex);
  // IMMEDIATE takes the write lock up front, so work that reads before it writes cannot fail later
  // while upgrading its lock.
  if (!::Exec(db, writes ? "BEGIN IMMEDIATE" : "BEGIN")) return Status::Failed;
  FileSession session(db);
  Status status = work(session);
  if (status == Status::Ok && !::Exec(db, "COMMIT")) status = Status::Failed;
  // Also covers a failed COMMIT, which can leave the transaction open and make the next BEGIN
  // fail.
  if (status != Status::Ok) ::Exec(db, "ROLLBACK");
  return status;
}
