// PostgresDatabase in the browser: a page reaches no database server, so there is none to
// open; the address is refused as an unreachable server is on the desktop.
#include "platform/storage/PostgresDatabase.h"

#include <stdexcept>

PostgresDatabase::PostgresDatabase(std::string address, size_t poolSize) : url(std::move(address)), capacity(poolSize) {
  throw std::runtime_error("the database server " + url + " cannot be reached from a page");
}

PostgresDatabase::~PostgresDatabase() = default;

std::string PostgresDatabase::Describe() const { return url; }

SqlDatabase::Status PostgresDatabase::Transaction(const Work&, bool) { return Status::Unavailable; }
