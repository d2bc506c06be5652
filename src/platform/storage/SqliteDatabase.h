#pragma once
// An SQLite file as a SqlDatabase: one connection, one transaction at a time, in WAL mode so
// that a report may read the file meanwhile.
#include <mutex>
#include <string>

#include "platform/storage/SqlDatabase.h"

struct sqlite3;

class SqliteDatabase : public SqlDatabase {
 public:
  // Opens or creates the file; throws std::runtime_error naming it when that fails.
  explicit SqliteDatabase(std::string path);
  ~SqliteDatabase() override;
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  Engine engine() const override { return Engine::Sqlite; }
  std::string Describe() const override { return file; }
  Status Transaction(const Work& work, bool writes) override;

 private:
  class FileSession;

  std::string file;
  std::mutex mutex;
  sqlite3* db = nullptr;
};
