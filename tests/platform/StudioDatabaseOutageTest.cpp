/*
 * Runs the analytics server against a PostgreSQL server that the test stops and starts itself.
 * Numbered batches are posted over HTTP before, during and after the outage, and the stored events
 * are counted at the end. Because a batch number fixes its event numbers, sending a batch again
 * repeats the same events.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <string>

#include "platform/services/AnalyticsBatch.h"
#include "platform/services/AnalyticsCollector.h"
#include "platform/services/StudioHealth.h"
#include "platform/services/StudioServer.h"
#include "platform/storage/SqlDatabase.h"
#include "platform/storage/StudioStore.h"
#include "support/ChildProcess.h"
#include "support/LoopbackClients.h"
#include "support/ScratchDatabase.h"

namespace {
// A PostgreSQL server of this test's own, so that stopping it disturbs no other test.
class OwnPostgres {
 public:
  // In a folder directly under /tmp: the server's own user must reach it.
  OwnPostgres() : dir(MakeFolder()) { address = Control("start"); }
  ~OwnPostgres() { Control("remove"); }
  // Returns the script's output and errors together, without trailing newlines. For "start" that
  // is the server address, or the error text if it failed.
  std::string Control(const std::string& command) {
    std::string out =
        RunCommand("bash " BRIMFOLD_SOURCE_DIR "/scripts/throwaway-postgres.sh " + command + " " + dir + " 2>&1");
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }
  std::string dir;
  std::string address;

 private:
  static std::string MakeFolder() {
    // mkdtemp fills in the X's in place, so the name has to be a writable array.
    char name[] = "/tmp/brimfold-pg.XXXXXX";
    return mkdtemp(name) ? name : "";
  }
};

std::string Batch(int n) {
  std::vector<NumberedAnalyticsEvent> events;
  // Ranges do not overlap: batch 3 holds events 31 to 40 and batch 4 holds 41 to 50.
  for (int64_t seq = n * 10 + 1; seq <= n * 10 + 10; ++seq) events.push_back({seq, {"appAnalytics", "Launch", {}, 1000 + seq}});
  return AnalyticsBatch::Of("install", std::move(events)).ToJson();
}
}  // namespace

// The database goes away in the middle of a run: requests answer 503 meanwhile, the game's
// re-sent batches are taken once it is back, and nothing is lost or kept twice.
TEST(StudioDatabaseOutage, RequestsAnswer503WhileTheDatabaseIsAwayAndNothingIsLost) {
  if (ScratchDatabase::ServerAddress().empty()) {
    if (std::getenv("CI")) FAIL() << "no PostgreSQL under CI";
    GTEST_SKIP() << "no PostgreSQL test server: set BRIMFOLD_TEST_POSTGRES (scripts/test.sh starts one)";
  }
  OwnPostgres postgres;
  ASSERT_EQ(postgres.address.rfind("postgresql://", 0), 0u) << postgres.address;
  StudioStore store(SqlDatabase::Open(postgres.address, 4));
  AnalyticsCollector collector(store);
  StudioServer server;
  collector.AddRoutes(server);
  StudioHealth::AddRoute(server, store);
  // Port 0 lets the system choose a free port, so the address is read only after this call.
  server.Start(0);
  const std::string events = server.baseAddress() + AnalyticsCollector::kPath;
  const auto send = [&](int n) {
    const std::string body = Batch(n);
    return Fetch(events, &body).status;
  };

  for (int n = 0; n < 5; ++n) EXPECT_EQ(send(n), 200);
  EXPECT_EQ(Fetch(server.baseAddress() + StudioHealth::kPath).status, 200);

  postgres.Control("stop");
  for (int n = 5; n < 10; ++n) EXPECT_EQ(send(n), 503) << "batch " << n;
  EXPECT_EQ(Fetch(server.baseAddress() + StudioHealth::kPath).status, 503);

  // The store keeps the address it was opened with, so the server must come back at the same one.
  ASSERT_EQ(postgres.Control("start"), postgres.address);
  EXPECT_EQ(Fetch(server.baseAddress() + StudioHealth::kPath).status, 200);
  // Batches 3 and 4 were accepted before the outage and must answer 200 again without adding
  // events; 5 to 9 are stored for the first time.
  for (int n = 3; n < 10; ++n) {
    const std::string body = Batch(n);
    const auto r = Fetch(events, &body);
    EXPECT_EQ(r.status, 200) << "batch " << n << " again: " << r.body;
  }

  std::vector<StudioStore::EventCount> counts;
  ASSERT_EQ(StudioStore::CountEvents(store.database(), counts), StudioStore::Status::Ok);
  ASSERT_EQ(counts.size(), 1u);
  // Ten batches of ten events; keeping the repeated batches 3 and 4 twice would give 120.
  EXPECT_EQ(counts[0].count, 100) << "every event of the ten batches, once";
}
