/*
 * Keeps analytics events, leaderboards, player tokens and post counts in SQL tables. The
 * constructor runs Migrate before anything else, so the other methods can rely on the tables. Each
 * operation passes a lambda to the database's Transaction; the lambda fills the result through a
 * captured reference and returns the Status that becomes the result's status. Repeats and races
 * are settled by primary keys and ON CONFLICT clauses rather than by reading first, and
 * changed-row counts tell what happened. Callers should look at the status before the other
 * figures.
 */
#include "platform/storage/StudioStore.h"

#include <stdexcept>

#include "platform/core/DateTime.h"

namespace {
using Status = SqlDatabase::Status;
using Session = SqlDatabase::Session;

// The schema, one step per version. The first is the analytics database as it always was.
const std::vector<std::vector<const char*>> kMigrations = {
    {"CREATE TABLE IF NOT EXISTS analytics_events(install TEXT NOT NULL, seq BIGINT NOT NULL, service TEXT NOT "
     "NULL, name TEXT NOT NULL, parameters TEXT NOT NULL, time BIGINT NOT NULL, batch TEXT NOT NULL, received "
     "BIGINT NOT NULL, PRIMARY KEY(install, seq))",
     "CREATE TABLE IF NOT EXISTS analytics_batches(install TEXT NOT NULL, batch TEXT NOT NULL, events BIGINT NOT "
     "NULL, received BIGINT NOT NULL, PRIMARY KEY(install, batch))"},
    {"CREATE TABLE IF NOT EXISTS leaderboard_scores(board TEXT NOT NULL, player TEXT NOT NULL, name TEXT NOT NULL, "
     "score BIGINT NOT NULL, updated BIGINT NOT NULL, PRIMARY KEY(board, player))",
     "CREATE INDEX IF NOT EXISTS leaderboard_best ON leaderboard_scores(board, score DESC, player)",
     "CREATE TABLE IF NOT EXISTS players(player TEXT PRIMARY KEY, token_hash TEXT NOT NULL, created BIGINT NOT NULL)",
     "CREATE TABLE IF NOT EXISTS score_posts(player TEXT PRIMARY KEY, window_start BIGINT NOT NULL, posts BIGINT NOT "
     "NULL)"},
};

// For statements whose result rows don't matter; `changes`, when given, receives the number of
// rows written.
Status Run(Session& s, const std::string& sql, const std::vector<SqlDatabase::Value>& params = {},
           int64_t* changes = nullptr) {
  return s.Exec(sql, params, nullptr, changes);
}

// One statement inserting every event of a batch that is not there yet.
std::string EventInsert(size_t count) {
  // The first three parameters (install, batch, received) are shared by all rows, so a batch of
  // two events needs 13 parameters, not 16. `count` must be at least 1, or VALUES has no row and
  // the statement is malformed.
  std::string sql = "INSERT INTO analytics_events(install, seq, service, name, parameters, time, batch, received) VALUES";
  for (size_t i = 0; i < count; ++i) {
    // Each event takes five numbers after the shared three: event 0 uses $4 to $8, event 1 uses $9
    // to $13.
    const size_t p = 4 + i * 5;
    sql += (i ? ",($1,$" : "($1,$") + std::to_string(p) + ",$" + std::to_string(p + 1) + ",$" +
           std::to_string(p + 2) + ",$" + std::to_string(p + 3) + ",$" + std::to_string(p + 4) + ",$2,$3)";
  }
  // Skips events already stored under the same install and number, whichever batch brought them,
  // and leaves them out of the changed-row count.
  return sql + " ON CONFLICT DO NOTHING";
}
}  // namespace

StudioStore::StudioStore(std::unique_ptr<SqlDatabase> database) : db(std::move(database)) { Migrate(); }

void StudioStore::Migrate() {
  const Status status = db->Transaction([this](Session& s) {
    // Servers starting together on one PostgreSQL take turns; SQLite's write lock does the same.
    if (db->engine() == SqlDatabase::Engine::Postgres && Run(s, "SELECT pg_advisory_xact_lock(52011)") != Status::Ok)
      return Status::Failed;
    // Comes before the SELECT so that a new database answers with no rows instead of an error.
    if (Run(s, "CREATE TABLE IF NOT EXISTS studio_schema(version BIGINT NOT NULL)") != Status::Ok) return Status::Failed;
    SqlDatabase::Rows rows;
    if (s.Exec("SELECT version FROM studio_schema", {}, &rows) != Status::Ok) return Status::Failed;
    // No row means no step has been recorded, so all of them run.
    const int64_t version = rows.empty() ? 0 : std::stoll(rows[0][0]);
    if (version > kSchemaVersion) return Status::Failed;  // a newer server's database
    // The stored version is also the index of the first step still to run: version 1 runs only the
    // second step, version 2 none. Adding a step therefore means raising kSchemaVersion too;
    // otherwise the recorded version lags behind and the step runs again at the next start.
    for (size_t v = static_cast<size_t>(version); v < kMigrations.size(); ++v)
      for (const char* sql : kMigrations[v])
        if (Run(s, sql) != Status::Ok) return Status::Failed;
    // The table holds a single row: inserted the first time, updated afterwards.
    const std::string write = rows.empty() ? "INSERT INTO studio_schema(version) VALUES($1)"
                                           : "UPDATE studio_schema SET version = $1";
    return Run(s, write, {int64_t{kSchemaVersion}});
  });
  if (status != Status::Ok)
    throw std::runtime_error("cannot prepare the tables of " + db->Describe() +
                             (status == Status::Unavailable ? " (it cannot be reached)" : " (it refused them)"));
}

StudioStore::StoredBatch StudioStore::StoreBatch(const std::string& install, const std::string& batch,
                                                 const std::vector<NumberedAnalyticsEvent>& events) {
  StoredBatch out;
  out.status = db->Transaction([&](Session& s) {
    // Clears the figures at the start of the work, so a repeated run would not mix in those of an
    // earlier one.
    out = {};
    const int64_t received = WallClock::UnixSeconds();
    int64_t isNew = 0;
    // The batch row goes in first, and its primary key decides whether the batch is new: a repeat
    // changes 0 rows without being an error. Since the events follow in the same transaction, a
    // failure there takes this row back too, and the batch can be sent again.
    if (Run(s,
            "INSERT INTO analytics_batches(install, batch, events, received) VALUES($1, $2, $3, $4) ON CONFLICT "
            "DO NOTHING",
            {install, batch, static_cast<int64_t>(events.size()), received}, &isNew) != Status::Ok)
      return Status::Failed;
    // A repeated batch of 3 events reports 0 stored and 3 duplicates without touching the events
    // table. A new batch without events reports 0 and 0, and its row stays recorded.
    if (isNew == 0 || events.empty()) {
      out.duplicates = isNew == 0 ? events.size() : 0;
      return Status::Ok;
    }
    std::vector<SqlDatabase::Value> params = {install, batch, received};
    for (const auto& [seq, e] : events) {
      // The order must match the columns and numbering in EventInsert: seq, service, name,
      // parameters, time.
      params.insert(params.end(), {seq, e.service, e.name, AnalyticsParametersToJson(e.parameters), e.unixMillis});
    }
    int64_t inserted = 0;
    const Status status = Run(s, EventInsert(events.size()), params, &inserted);
    out.stored = static_cast<size_t>(inserted);
    // A new batch can still hold known events: of 10 events with 4 already stored, 6 are inserted
    // and 4 count as duplicates.
    out.duplicates = events.size() - out.stored;
    return status;
  });
  return out;
}

StudioStore::Raised StudioStore::RaiseScore(const std::string& board, const Score& score) {
  Raised out;
  out.status = db->Transaction([&](Session& s) {
    int64_t raised = 0;
    // The WHERE on the update makes the comparison part of the write, so two posts at once cannot
    // lower a score. With 500 stored, 600 changes one row, while 500 or 400 changes none.
    const Status status = Run(s,
                              "INSERT INTO leaderboard_scores(board, player, name, score, updated) VALUES($1, $2, $3, "
                              "$4, $5) ON CONFLICT(board, player) DO UPDATE SET score = excluded.score, name = "
                              "excluded.name, updated = excluded.updated WHERE leaderboard_scores.score < excluded.score",
                              {board, score.player, score.name, score.score, WallClock::UnixSeconds()}, &raised);
    if (status != Status::Ok) return status;
    out.raised = raised > 0;
    if (out.raised) return Status::Ok;
    // The score did not win, but the player may have a new name. `name <> $3` avoids writing a row
    // that already has it.
    return Run(s, "UPDATE leaderboard_scores SET name = $3 WHERE board = $1 AND player = $2 AND name <> $3",
               {board, score.player, score.name});
  });
  return out;
}

StudioStore::TopList StudioStore::Top(const std::string& board, size_t count) {
  TopList out;
  out.status = db->Transaction(
      [&](Session& s) {
        SqlDatabase::Rows rows;
        // Ordering by player after score keeps equal scores in a fixed order and matches the
        // leaderboard_best index.
        const Status status = s.Exec(
            "SELECT player, name, score FROM leaderboard_scores WHERE board = $1 ORDER BY score DESC, player LIMIT $2",
            {board, static_cast<int64_t>(count)}, &rows);
        out.scores.clear();
        for (const auto& r : rows) out.scores.push_back({r[0], r[1], std::stoll(r[2])});
        return status;
      },
      false);
  return out;
}

StudioStore::Raised StudioStore::Register(const std::string& player, const std::string& tokenHash) {
  Raised out;
  out.status = db->Transaction([&](Session& s) {
    int64_t added = 0;
    // An existing player keeps the first token hash: the conflict changes no row, giving status Ok
    // with `raised` false.
    const Status status = Run(s, "INSERT INTO players(player, token_hash, created) VALUES($1, $2, $3) ON CONFLICT DO NOTHING",
                              {player, tokenHash, WallClock::UnixSeconds()}, &added);
    out.raised = added > 0;
    return status;
  });
  return out;
}

StudioStore::Lookup StudioStore::TokenHash(const std::string& player) {
  Lookup out;
  out.status = db->Transaction(
      [&](Session& s) {
        SqlDatabase::Rows rows;
        const Status status = s.Exec("SELECT token_hash FROM players WHERE player = $1", {player}, &rows);
        // An unknown player leaves `value` unset with status Ok, which tells that case apart from
        // a failed read.
        if (!rows.empty()) out.value = rows[0][0];
        return status;
      },
      false);
  return out;
}

StudioStore::Counted StudioStore::CountPost(const std::string& player, int64_t windowStart) {
  Counted out;
  out.status = db->Transaction([&](Session& s) {
    SqlDatabase::Rows rows;
    // Counts and reads back in one statement, so simultaneous posts each get their own number.
    // With window 1000 at 3 posts, another post in window 1000 returns 4; one in window 1060
    // starts again at 1. Only the latest window is kept per player.
    const Status status = s.Exec(
        "INSERT INTO score_posts(player, window_start, posts) VALUES($1, $2, 1) ON CONFLICT(player) DO UPDATE SET "
        "posts = CASE WHEN score_posts.window_start = excluded.window_start THEN score_posts.posts + 1 ELSE 1 END, "
        "window_start = excluded.window_start RETURNING posts",
        {player, windowStart}, &rows);
    out.count = rows.empty() ? 0 : std::stoll(rows[0][0]);
    return status;
  });
  return out;
}

Status StudioStore::Ping() {
  return db->Transaction([](Session& s) { return Run(s, "SELECT 1"); }, false);
}

// Static and given its own database, so counting does not go through the constructor and its
// Migrate. If the events table does not exist, the query fails and so does the status.
Status StudioStore::CountEvents(SqlDatabase& database, std::vector<EventCount>& out) {
  return database.Transaction(
      [&](Session& s) {
        SqlDatabase::Rows rows;
        const Status status = s.Exec(
            "SELECT service, name, COUNT(*) FROM analytics_events GROUP BY service, name ORDER BY service, name", {},
            &rows);
        out.clear();
        for (const auto& r : rows) out.push_back({r[0], r[1], std::stoll(r[2])});
        return status;
      },
      false);
}
