#pragma once
// A database the studio server writes through, whichever engine holds it: statements with
// numbered parameters ($1, $2, …) run on one session of their own inside a transaction.
// Two engines stand behind it: an SQLite file (SqliteDatabase) and a PostgreSQL server
// (PostgresDatabase). A transaction either commits whole or leaves nothing behind.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

class SqlDatabase {
 public:
  enum class Engine { Sqlite, Postgres };
  enum class Status {
    Ok,
    Failed,       // the database refused the statement
    Unavailable,  // the database cannot be reached now; try again later
  };
  using Value = std::variant<int64_t, std::string>;
  using Rows = std::vector<std::vector<std::string>>;

  // One connection, held by one thread for one transaction.
  class Session {
   public:
    virtual ~Session() = default;
    // Runs `sql` with `params` for $1, $2, …; the rows it returns (as text) go to `rows`, the
    // count of rows it inserted, changed or deleted to `changes`.
    virtual Status Exec(const std::string& sql, const std::vector<Value>& params = {}, Rows* rows = nullptr,
                        int64_t* changes = nullptr) = 0;
  };
  using Work = std::function<Status(Session&)>;

  virtual ~SqlDatabase() = default;
  virtual Engine engine() const = 0;
  // Where the data is, for people: a file path, or the server without its password.
  virtual std::string Describe() const = 0;
  // Runs `work` in one transaction: committed when it returns Ok, rolled back otherwise.
  // `writes` says whether it changes anything (SQLite then takes the write lock at once).
  virtual Status Transaction(const Work& work, bool writes = true) = 0;

  static bool IsServerAddress(const std::string& target);
  // A PostgreSQL server for a postgresql:// or postgres:// address (`poolSize` connections at
  // most), otherwise the SQLite file at `target`. Throws std::runtime_error when it cannot.
  static std::unique_ptr<SqlDatabase> Open(const std::string& target, size_t poolSize);
};
