#pragma once
// A PostgreSQL server as a SqlDatabase, through a pool of at most `poolSize` connections made
// as they are needed. A connection found broken is made afresh at its next use; while the
// server cannot be reached every transaction answers Unavailable at once (no waiting on a
// dead server), and work resumes by itself when it is back. A transaction cut off by a lost
// connection is rolled back by the server: nothing of it is kept.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/storage/SqlDatabase.h"

struct pg_conn;

class PostgresDatabase : public SqlDatabase {
 public:
  // Checks that the server answers; throws std::runtime_error saying why when it does not.
  PostgresDatabase(std::string address, size_t poolSize);
  ~PostgresDatabase() override;
  PostgresDatabase(const PostgresDatabase&) = delete;
  PostgresDatabase& operator=(const PostgresDatabase&) = delete;

  Engine engine() const override { return Engine::Postgres; }
  std::string Describe() const override;
  Status Transaction(const Work& work, bool writes) override;

 private:
  class ServerSession;

  pg_conn* Take();
  void Give(pg_conn* conn);
  pg_conn* Connect(std::string* why = nullptr) const;

  std::string url;
  size_t capacity;
  std::mutex mutex;
  std::condition_variable returned;
  std::vector<pg_conn*> idle;
  size_t made = 0;  // connections that exist, idle or in use
};
