#pragma once
// Where the studio store's tests keep their data, for each database engine: an SQLite file in a
// fresh folder, or a fresh database on the test PostgreSQL server (BRIMFOLD_TEST_POSTGRES, the
// address of its administration database; scripts/test.sh starts one), dropped at the end.
#include <memory>
#include <string>

#include "support/TempDir.h"

class ScratchDatabase {
 public:
  // "sqlite" or "postgresql".
  explicit ScratchDatabase(const std::string& engine);
  ~ScratchDatabase();
  ScratchDatabase(const ScratchDatabase&) = delete;
  ScratchDatabase& operator=(const ScratchDatabase&) = delete;

  // Empty when the engine cannot be had here (why() says why).
  const std::string& target() const { return where; }
  const std::string& why() const { return reason; }
  const TempDir& folder() const { return dir; }

  // The test server's administration address, or empty.
  static std::string ServerAddress();
  // `address` with its database name replaced by `name`.
  static std::string WithDatabase(const std::string& address, const std::string& name);
  // Runs one statement outside a transaction on `address`; false when it failed.
  static bool Command(const std::string& address, const std::string& sql);

 private:
  TempDir dir;
  std::string where;
  std::string reason;
  std::string dropName;
};

// Skips the test (fails it under CI, which always gives a server) when `db` has no target.
#define REQUIRE_DATABASE(db)                                                          \
  do {                                                                                \
    if ((db).target().empty()) {                                                      \
      if (std::getenv("CI")) FAIL() << (db).why();                                    \
      GTEST_SKIP() << (db).why();                                                     \
    }                                                                                 \
  } while (0)
