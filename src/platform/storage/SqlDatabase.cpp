/*
 * Chooses the database engine by the target's prefix: PostgreSQL for a server address, otherwise
 * an SQLite file, for which the pool size is unused.
 */
#include "platform/storage/SqlDatabase.h"

#include "platform/storage/PostgresDatabase.h"
#include "platform/storage/SqliteDatabase.h"

bool SqlDatabase::IsServerAddress(const std::string& target) {
  return target.rfind("postgresql://", 0) == 0 || target.rfind("postgres://", 0) == 0;
}

std::unique_ptr<SqlDatabase> SqlDatabase::Open(const std::string& target, size_t poolSize) {
  if (IsServerAddress(target)) return std::make_unique<PostgresDatabase>(target, poolSize);
  return std::make_unique<SqliteDatabase>(target);
}
