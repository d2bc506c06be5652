#pragma once
// What the studio server keeps, on whichever database holds it (SqlDatabase): the analytics
// events the games send, the leaderboards, each player's token and each player's recent score
// posts. Its tables are made and brought up to date when it opens (their version is kept in
// studio_schema), so several servers may share one database and start in any order.
//
// Every operation is one transaction, safe for any number of threads and of server processes:
//   - a batch is stored once per (install, batch id), each event once per (install, number);
//   - a best score is raised in one statement that only ever raises it;
//   - a top list is read in one statement, so from one consistent state.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/storage/AnalyticsEvent.h"
#include "platform/storage/SqlDatabase.h"

class StudioStore {
 public:
  using Status = SqlDatabase::Status;
  static constexpr int kSchemaVersion = 2;

  struct StoredBatch {
    Status status = Status::Ok;
    size_t stored = 0;      // new events
    size_t duplicates = 0;  // events the store already had
  };
  struct Score {
    std::string player;
    std::string name;
    int64_t score = 0;
  };
  struct TopList {
    Status status = Status::Ok;
    std::vector<Score> scores;  // best first; equal scores by player id
  };
  struct Raised {
    Status status = Status::Ok;
    bool raised = false;  // the new score is the player's best
  };
  struct Lookup {
    Status status = Status::Ok;
    std::optional<std::string> value;
  };
  struct Counted {
    Status status = Status::Ok;
    int64_t count = 0;
  };
  struct EventCount {
    std::string service;
    std::string name;
    int64_t count = 0;
  };

  // Makes or updates the tables; throws std::runtime_error when the database refuses.
  explicit StudioStore(std::unique_ptr<SqlDatabase> database);

  StoredBatch StoreBatch(const std::string& install, const std::string& batch,
                         const std::vector<NumberedAnalyticsEvent>& events);
  // Keeps `score` when it beats the player's best on `board`; the name is the latest either way.
  Raised RaiseScore(const std::string& board, const Score& score);
  TopList Top(const std::string& board, size_t count);
  // Records a player's token hash; false in `raised` when the player already has one.
  Raised Register(const std::string& player, const std::string& tokenHash);
  Lookup TokenHash(const std::string& player);
  // Counts one more score post of `player` in the window starting at `windowStart`; the count
  // of the window so far.
  Counted CountPost(const std::string& player, int64_t windowStart);
  // Whether the database answers.
  Status Ping();

  // The events per service and name, read with `database` (which is not changed).
  static Status CountEvents(SqlDatabase& database, std::vector<EventCount>& out);

  SqlDatabase& database() { return *db; }

 private:
  void Migrate();

  std::unique_ptr<SqlDatabase> db;
};
