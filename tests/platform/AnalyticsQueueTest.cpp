#include <gtest/gtest.h>
#include <sqlite3.h>

#include "AnalyticsFixture.h"
#include "platform/storage/StoredSettings.h"

namespace {
// A second connection to the game's database, as another program would open it.
class Peer {
 public:
  explicit Peer(const std::string& path) { sqlite3_open(path.c_str(), &db); }
  ~Peer() { sqlite3_close(db); }
  bool Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
  int64_t Count(const char* sql) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    const int64_t n = s && sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : -1;
    sqlite3_finalize(s);
    return n;
  }
  int64_t EventsAndSettings() {
    return Count("SELECT COUNT(*) FROM analytics_events") * 10 +
           Count("SELECT COUNT(*) FROM plain_settings WHERE key = 'probe'");
  }

 private:
  sqlite3* db = nullptr;
};

using AnalyticsQueue = AnalyticsFixture;
}  // namespace

TEST_F(AnalyticsQueue, EventsAreWrittenInTheFramesSettingsTransaction) {
  Peer peer(databasePath());
  Analytics::Record("appAnalytics", "levelComplete", {{"levelID", int64_t{4}}});
  StoredSettings::SetInt("probe", 1);
  EXPECT_EQ(peer.EventsAndSettings(), 0);  // both wait for the frame's end

  // While another program holds the file, the frame's transaction fails as a whole and both wait.
  ASSERT_TRUE(peer.Exec("BEGIN EXCLUSIVE"));
  Frames(1);
  EXPECT_EQ(peer.EventsAndSettings(), 0);
  EXPECT_EQ(desktop->queue().queuedCount(), 1u);
  ASSERT_TRUE(peer.Exec("COMMIT"));
  Frames(1);
  EXPECT_EQ(peer.EventsAndSettings(), 11);
}

TEST_F(AnalyticsQueue, QueuedEventsKeepTheirParametersOrderAndInstallAcrossARestart) {
  Analytics::Record("appAnalytics", "PlayTime",
                    {{"characterID", int64_t{1}}, {"mode", std::string("normal")}, {"duration", 2.0}});
  Frames(1);
  Analytics::Record("attribution", "af_level_achieved", {{"af_level", std::string("3")}});
  const std::string install = desktop->queue().installId();
  Restart();  // the second event was never flushed by a frame: the shutdown wrote it
  EXPECT_EQ(desktop->queue().installId(), install);
  EXPECT_EQ(install.size(), 32u);
  const auto rows = desktop->queue().ReadUnsent(10);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_LT(rows[0].seq, rows[1].seq);
  EXPECT_EQ(rows[0].event.name, "PlayTime");
  const std::vector<AnalyticsParameter> typed = {
      {"characterID", int64_t{1}}, {"mode", std::string("normal")}, {"duration", 2.0}};
  EXPECT_EQ(rows[0].event.parameters, typed);  // 2.0 stays floating point, 1 an integer
  EXPECT_EQ(rows[1].event.service, "attribution");
  EXPECT_EQ(Stored("af_level_achieved", true), 1);
}
