/*
 * Runs the store's tests against both SQLite and PostgreSQL, each on a scratch database. SetUp
 * opens one store, and Open() can add a second on the same data, which lets a test act as two
 * server processes or as a restart. Between them the tests check that repeated or concurrent
 * writes leave the same result as a single one, and that the data outlives the store object.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/storage/SqlDatabase.h"
#include "platform/storage/StudioStore.h"
#include "support/ScratchDatabase.h"

namespace {
using Status = StudioStore::Status;

// Both ends are included, so Events(0, 4) makes five events, and a last below first makes none.
std::vector<NumberedAnalyticsEvent> Events(int64_t first, int64_t last) {
  std::vector<NumberedAnalyticsEvent> events;
  for (int64_t seq = first; seq <= last; ++seq) events.push_back({seq, {"appAnalytics", "Launch", {}, 1000 + seq}});
  return events;
}

// Adds up the groups that CountEvents returns. It uses EXPECT because the ASSERT macros cannot be
// used in a function that returns a value.
int64_t Stored(StudioStore& store) {
  std::vector<StudioStore::EventCount> counts;
  EXPECT_EQ(StudioStore::CountEvents(store.database(), counts), Status::Ok);
  int64_t total = 0;
  for (const auto& c : counts) total += c.count;
  return total;
}

// The same cases on each engine: the embedded file and the database server.
class StudioStoreTest : public testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    REQUIRE_DATABASE(scratch);
    store = Open();
  }
  std::unique_ptr<StudioStore> Open() {
    return std::make_unique<StudioStore>(SqlDatabase::Open(scratch.target(), 8));
  }

  // Declared before the store so that it is destroyed after it, since members go in reverse order.
  ScratchDatabase scratch{GetParam()};
  std::unique_ptr<StudioStore> store;
};
}  // namespace

TEST_P(StudioStoreTest, EveryBatchIsStoredOnceHoweverOftenAndFromWhereverItComes) {
  // Two stores on one database stand for two server processes; eight threads re-send every batch.
  auto other = Open();
  std::atomic<int64_t> stored{0}, duplicates{0};
  std::vector<std::thread> senders;
  for (int t = 0; t < 8; ++t) {
    senders.emplace_back([&, t] {
      StudioStore& s = t % 2 ? *store : *other;
      for (int b = 0; b < 10; ++b) {
        // Batch b carries events 5b to 5b + 4, so no two batches overlap and the ten hold 50
        // events. Every thread uses the same install and batch names, which makes all but one
        // sending of each a repeat.
        const auto r = s.StoreBatch("install-" + std::to_string(b % 3), "batch-" + std::to_string(b), Events(b * 5, b * 5 + 4));
        EXPECT_EQ(r.status, Status::Ok);
        stored += static_cast<int64_t>(r.stored);
        duplicates += static_cast<int64_t>(r.duplicates);
      }
    });
  }
  for (auto& t : senders) t.join();
  EXPECT_EQ(stored, 50);
  // Eight threads send 400 events in all, of which 50 are stored and 350 counted as duplicates.
  EXPECT_EQ(duplicates, 7 * 50);
  EXPECT_EQ(Stored(*store), 50);

  // A new batch overlapping what an install sent before keeps only its new events.
  const auto overlap = store->StoreBatch("install-0", "batch-late", Events(0, 7));
  // Install-0 has already sent 0 to 4, so only 5, 6 and 7 are new. Install-1 sent those numbers in
  // batch-1, which must not matter: numbers are compared within one install.
  EXPECT_EQ(overlap.stored, 3u);
  EXPECT_EQ(overlap.duplicates, 5u);
}

TEST_P(StudioStoreTest, ABestScoreIsOnlyEverRaisedAndTheTopListIsBestFirst) {
  auto other = Open();
  const std::string players[] = {"p0", "p1", "p2", "p3"};
  std::vector<std::thread> posters;
  for (int t = 0; t < 8; ++t) {
    posters.emplace_back([&, t] {
      StudioStore& s = t % 2 ? *store : *other;
      // As 7 and 20 share no factor, the scores run through all of 0 to 19 out of order, plus 100
      // for each step in player. The bests are therefore 19, 119, 219 and 319, and two threads
      // compete to post each.
      for (int64_t score = 0; score < 20; ++score)
        EXPECT_EQ(s.RaiseScore("levels", {players[t % 4], "Name", (score * 7 + t) % 20 + 100 * (t % 4)}).status,
                  Status::Ok);
    });
  }
  for (auto& t : posters) t.join();
  EXPECT_FALSE(store->RaiseScore("levels", {"p3", "Late", 5}).raised) << "a late lower post";
  EXPECT_TRUE(store->RaiseScore("levels", {"tie", "Tie", 119}).raised);
  const auto top = store->Top("levels", 3);
  ASSERT_EQ(top.status, Status::Ok);
  ASSERT_EQ(top.scores.size(), 3u);
  EXPECT_EQ(top.scores[0].player, "p3");
  EXPECT_EQ(top.scores[0].score, 319);
  EXPECT_EQ(top.scores[0].name, "Late") << "the name is the latest even when the score is not";
  EXPECT_EQ(top.scores[1].player, "p2");
  // The player tie also holds 119, yet the third and last place must go to p1.
  EXPECT_EQ(top.scores[2].player, "p1");
  EXPECT_EQ(top.scores[2].score, 119);
  EXPECT_TRUE(store->Top("other", 10).scores.empty());
}

TEST_P(StudioStoreTest, PlayersRegisterOnceAndTheirPostsAreCountedPerWindow) {
  EXPECT_TRUE(store->Register("p1", "hash-1").raised);
  EXPECT_FALSE(Open()->Register("p1", "hash-2").raised) << "a second registration of the same player";
  // The refused second registration must leave the first hash in place.
  EXPECT_EQ(store->TokenHash("p1").value, "hash-1");
  EXPECT_FALSE(store->TokenHash("p2").value);
  EXPECT_EQ(store->CountPost("p1", 60).count, 1);
  EXPECT_EQ(store->CountPost("p1", 60).count, 2);
  EXPECT_EQ(store->CountPost("p2", 60).count, 1);
  EXPECT_EQ(store->CountPost("p1", 120).count, 1) << "a new window starts afresh";
  EXPECT_EQ(store->Ping(), Status::Ok);

  // Reopened, as a restarted server: the tables are kept and at the current version.
  store.reset();
  store = Open();
  EXPECT_EQ(store->TokenHash("p1").value, "hash-1");
  SqlDatabase::Rows version;
  store->database().Transaction([&](SqlDatabase::Session& s) { return s.Exec("SELECT version FROM studio_schema", {}, &version); });
  ASSERT_EQ(version.size(), 1u);
  // One row holds the version, and cells are compared as text, hence the conversion.
  EXPECT_EQ(version[0][0], std::to_string(StudioStore::kSchemaVersion));
}

// The generator adds the engine's name to each test name, so a failure shows which engine it came
// from.
INSTANTIATE_TEST_SUITE_P(Engines, StudioStoreTest, testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });
