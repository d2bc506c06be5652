/*
 * Turns an engine name into a place for test data. For postgresql it creates a database on the
 * server named in the environment, and the destructor drops it; any other name gets a file path in
 * the object's own folder. On failure the target stays empty and the reason is filled in.
 */
#include "support/ScratchDatabase.h"

#include <libpq-fe.h>

#include <atomic>
#include <cstdlib>
#include <random>

ScratchDatabase::ScratchDatabase(const std::string& engine) {
  if (engine != "postgresql") {
    where = (dir.path() / "analytics.db").string();
    return;
  }
  const std::string server = ServerAddress();
  if (server.empty()) {
    reason = "no PostgreSQL test server: set BRIMFOLD_TEST_POSTGRES (scripts/test.sh starts one)";
    return;
  }
  // The counter separates objects within one process, and the random part separates processes
  // sharing a server.
  static std::atomic<int> made{0};
  std::random_device random;
  const std::string name = "brimfold_test_" + std::to_string(random() % 1000000000) + "_" + std::to_string(made++);
  if (!Command(server, "CREATE DATABASE " + name)) {
    reason = "the PostgreSQL test server at " + server + " cannot make a database";
    return;
  }
  // Set only once the database exists, so the destructor never drops one it did not make.
  dropName = name;
  where = WithDatabase(server, name);
}

ScratchDatabase::~ScratchDatabase() {
  // FORCE ends connections that are still open, which would otherwise make the drop fail.
  if (!dropName.empty()) Command(ServerAddress(), "DROP DATABASE IF EXISTS " + dropName + " WITH (FORCE)");
}

std::string ScratchDatabase::ServerAddress() {
  const char* address = std::getenv("BRIMFOLD_TEST_POSTGRES");
  return address ? address : "";
}

std::string ScratchDatabase::WithDatabase(const std::string& address, const std::string& name) {
  const size_t authority = address.find("://") + 3;
  const size_t path = address.find('/', authority);
  const size_t query = address.find('?', authority);
  // A slash after the question mark belongs to the query. In that case, or with no slash, the name
  // becomes a new path: with name t, h?k=/x turns into h/t?k=/x.
  if (path == std::string::npos || (query != std::string::npos && path > query))
    return address.substr(0, query == std::string::npos ? address.size() : query) + "/" + name +
           (query == std::string::npos ? "" : address.substr(query));
  const size_t end = query == std::string::npos ? address.size() : query;
  return address.substr(0, path + 1) + name + address.substr(end);
}

bool ScratchDatabase::Command(const std::string& address, const std::string& sql) {
  PGconn* conn = PQconnectdb(address.c_str());
  bool ok = PQstatus(conn) == CONNECTION_OK;
  if (ok) {
    PGresult* r = PQexec(conn, sql.c_str());
    ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    PQclear(r);
  }
  // libpq needs this even when the connection failed, or the connection object leaks.
  PQfinish(conn);
  return ok;
}
