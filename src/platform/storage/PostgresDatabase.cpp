#include "platform/storage/PostgresDatabase.h"

#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace {
constexpr auto kPoolWait = std::chrono::seconds(5);  // a request waits this long for a connection

bool Lost(PGconn* conn) { return PQstatus(conn) != CONNECTION_OK; }
}  // namespace

class PostgresDatabase::ServerSession : public SqlDatabase::Session {
 public:
  explicit ServerSession(PGconn* conn) : conn(conn) {}

  Status Run(const std::string& sql) { return Exec(sql, {}, nullptr, nullptr); }

  Status Exec(const std::string& sql, const std::vector<Value>& params, Rows* rows, int64_t* changes) override {
    std::vector<std::string> texts;
    texts.reserve(params.size());
    for (const Value& v : params)
      texts.push_back(std::holds_alternative<int64_t>(v) ? std::to_string(std::get<int64_t>(v)) : std::get<std::string>(v));
    std::vector<const char*> values;
    for (const std::string& t : texts) values.push_back(t.c_str());
    PGresult* result = PQexecParams(conn, sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(),
                                    nullptr, nullptr, 0);
    const ExecStatusType status = PQresultStatus(result);
    const bool ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    if (ok && rows) {
      for (int r = 0; r < PQntuples(result); ++r) {
        auto& row = rows->emplace_back();
        for (int c = 0; c < PQnfields(result); ++c) row.emplace_back(PQgetvalue(result, r, c), PQgetlength(result, r, c));
      }
    }
    if (ok && changes) {
      const char* n = PQcmdTuples(result);
      *changes = n && *n ? std::stoll(n) : 0;
    }
    PQclear(result);
    if (ok) return Status::Ok;
    return Lost(conn) ? Status::Unavailable : Status::Failed;
  }

 private:
  PGconn* conn;
};

PostgresDatabase::PostgresDatabase(std::string address, size_t poolSize)
    : url(std::move(address)), capacity(std::max<size_t>(poolSize, 1)) {
  std::string why;
  PGconn* first = Connect(&why);
  if (!first) throw std::runtime_error("cannot reach the database " + Describe() + " (" + why + ")");
  made = 1;
  idle.push_back(first);
}

PostgresDatabase::~PostgresDatabase() {
  for (PGconn* c : idle) PQfinish(c);
}

std::string PostgresDatabase::Describe() const {
  // postgresql://user:secret@host/db → postgresql://user@host/db
  const size_t scheme = url.find("://") + 3, at = url.find('@', scheme);
  if (at == std::string::npos) return url;
  const size_t colon = url.find(':', scheme);
  return colon < at ? url.substr(0, colon) + url.substr(at) : url;
}

PGconn* PostgresDatabase::Connect(std::string* why) const {
  // A server that is gone is noticed within seconds, not after the system's minutes.
  const char* keys[] = {"dbname", "connect_timeout", "keepalives_idle", "keepalives_interval", "keepalives_count",
                        "application_name", nullptr};
  const char* values[] = {url.c_str(), "3", "5", "2", "2", "brimfold-studio", nullptr};
  PGconn* conn = PQconnectdbParams(keys, values, 1);
  if (conn && !Lost(conn)) {
    PQclear(PQexec(conn, "SET client_min_messages = warning"));
    return conn;
  }
  if (why) *why = conn ? PQerrorMessage(conn) : "out of memory";
  if (why && !why->empty() && why->back() == '\n') why->pop_back();
  PQfinish(conn);
  return nullptr;
}

// An idle connection, a new one while the pool has room, or one given back within kPoolWait;
// nothing when none can be had.
PGconn* PostgresDatabase::Take() {
  std::unique_lock lock(mutex);
  if (!returned.wait_for(lock, kPoolWait, [this] { return !idle.empty() || made < capacity; })) return nullptr;
  if (!idle.empty()) {
    PGconn* conn = idle.back();
    idle.pop_back();
    return conn;
  }
  ++made;
  lock.unlock();
  PGconn* conn = Connect();
  if (!conn) Give(nullptr);
  return conn;
}

// Returns a connection to the pool; a broken one (or none) frees its place instead.
void PostgresDatabase::Give(PGconn* conn) {
  {
    std::lock_guard lock(mutex);
    if (conn && !Lost(conn) && PQtransactionStatus(conn) == PQTRANS_IDLE) {
      idle.push_back(conn);
      conn = nullptr;
    } else {
      --made;
    }
  }
  PQfinish(conn);
  returned.notify_one();
}

SqlDatabase::Status PostgresDatabase::Transaction(const Work& work, bool writes) {
  PGconn* conn = Take();
  Status status = Status::Unavailable;
  // An idle connection may have broken since its last use (the server restarted): one made
  // afresh tries once more before the transaction is given up.
  for (int attempt = 0; conn && attempt < 2; ++attempt) {
    status = ServerSession(conn).Run(writes ? "BEGIN" : "BEGIN READ ONLY");
    if (status != Status::Unavailable) break;
    Give(conn);
    conn = attempt == 0 ? Take() : nullptr;
  }
  if (!conn) return Status::Unavailable;
  ServerSession session(conn);
  if (status == Status::Ok) status = work(session);
  if (status == Status::Ok) status = session.Run("COMMIT");
  if (status != Status::Ok && !Lost(conn)) session.Run("ROLLBACK");
  Give(conn);
  return status;
}
