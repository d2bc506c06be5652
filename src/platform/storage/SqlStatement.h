#pragma once
// A prepared SQLite statement that finalises itself, with the few binds and reads the analytics
// tables use. Internal to the storage folder.
#include <sqlite3.h>

#include <cstdint>
#include <string>

class SqlStatement {
 public:
  SqlStatement(sqlite3* db, const char* sql) {
    if (db) sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  }
  ~SqlStatement() { sqlite3_finalize(stmt); }
  SqlStatement(const SqlStatement&) = delete;
  SqlStatement& operator=(const SqlStatement&) = delete;
  explicit operator bool() const { return stmt != nullptr; }

  SqlStatement& Bind(int col, const std::string& text) {
    sqlite3_bind_text(stmt, col, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
  }
  SqlStatement& Bind(int col, int64_t value) {
    sqlite3_bind_int64(stmt, col, value);
    return *this;
  }
  // Runs a statement that returns no rows; true when it completed.
  bool Step() { return (last = sqlite3_step(stmt)) == SQLITE_DONE; }
  // The next row; false at the end or on an error (finished() tells them apart).
  bool NextRow() { return (last = sqlite3_step(stmt)) == SQLITE_ROW; }
  bool finished() const { return last == SQLITE_DONE; }
  void Reset() {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }
  std::string Text(int col) const {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
    return t ? std::string(t, static_cast<size_t>(sqlite3_column_bytes(stmt, col))) : std::string();
  }
  int64_t Int(int col) const { return sqlite3_column_int64(stmt, col); }

 private:
  sqlite3_stmt* stmt = nullptr;
  int last = SQLITE_OK;
};
