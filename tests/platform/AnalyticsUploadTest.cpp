#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <filesystem>

#include "AnalyticsFixture.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/AnalyticsCollector.h"
#include "platform/services/StudioServer.h"
#include "platform/storage/SqlDatabase.h"
#include "platform/storage/StudioStore.h"
#include "support/TempDir.h"

namespace {
// The studio's collector in-process, with a switch that makes its next answers fail after
// the batch was stored (the answer lost on the way back) or without storing it.
class TestCollector {
 public:
  TestCollector() {
    server.Post(AnalyticsCollector::kPath, [this](const StudioServer::Request& req) {
      ++posts;
      if (failNext > 0) {
        --failNext;
        if (storeWhenFailing) collector.Receive(req.body);
        return StudioServer::Reply{500, "down", "text/plain"};
      }
      return collector.Receive(req.body);
    });
    server.Start(0);
  }
  std::string url() const { return server.baseAddress() + AnalyticsCollector::kPath; }
  // What the collector holds, per event name.
  int64_t Stored(const std::string& name) const {
    int64_t n = 0;
    for (const auto& row : AnalyticsEventCounts::Read(database).rows)
      if (row.name == name) n += row.count;
    return n;
  }

  std::atomic<int> posts{0};
  std::atomic<int> failNext{0};
  std::atomic<bool> storeWhenFailing{false};

 private:
  TempDir dir;
  std::string database = (dir.path() / AnalyticsCollector::kDatabaseName).string();
  StudioStore store{SqlDatabase::Open(database, 1)};
  AnalyticsCollector collector{store};
  StudioServer server;
};

// A port that accepts connections into its backlog and never answers.
class SilentPort {
 public:
  SilentPort() {
    fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    listen(fd, 8);
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
  }
  ~SilentPort() { close(fd); }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port) + AnalyticsCollector::kPath; }

 private:
  int fd = -1;
  int port = 0;
};

class AnalyticsUpload : public AnalyticsFixture {
 protected:
  void PointAt(const std::string& url, double timeoutSeconds = 15) {
    collector.url = url;
    collector.timeoutSeconds = timeoutSeconds;
    Analytics::Install(nullptr);
    Install();
  }
};
}  // namespace

TEST_F(AnalyticsUpload, DeliveredEventsAreMarkedSentAndNeverSentAgain) {
  TestCollector studio;
  PointAt(studio.url());
  Analytics::Record("appAnalytics", "Launch");
  Deliver();
  Analytics::Record("attribution", "RV_Character", {{"key", std::string()}});
  Analytics::Record("appAnalytics", "RV_Character");
  Advance(3);  // the batch interval gathers them into one batch
  Deliver();
  EXPECT_EQ(studio.posts, 2);
  EXPECT_EQ(studio.Stored("Launch"), 1);
  EXPECT_EQ(studio.Stored("RV_Character"), 2);
  EXPECT_EQ(Stored("RV_Character", true), 0);
  EXPECT_EQ(Stored("RV_Character"), 2);  // the game keeps its record of what it sent

  Restart();
  Advance(10);
  Deliver();
  EXPECT_EQ(studio.posts, 2);
  EXPECT_EQ(studio.Stored("RV_Character"), 2);
}

TEST_F(AnalyticsUpload, ABatchWhoseAnswerWasLostIsSentAgainLaterAndCountedOnce) {
  TestCollector studio;
  studio.failNext = 1;
  studio.storeWhenFailing = true;
  PointAt(studio.url());
  Analytics::Record("appAnalytics", "levelComplete", {{"levelID", int64_t{1}}});
  Analytics::Record("attribution", "af_level_achieved", {{"af_level", std::string("1")}});
  Frames(1);
  Deliver();
  EXPECT_EQ(studio.posts, 1);
  EXPECT_EQ(studio.Stored("levelComplete"), 1);  // the collector has it…
  EXPECT_EQ(Stored("levelComplete", true), 1);   // …but the game never heard, so it waits
  EXPECT_TRUE(Log::Contains("Analytics upload failed (HTTP 500)"));

  Advance(3);  // inside the back-off: no second try yet
  EXPECT_EQ(studio.posts, 1);
  Restart();  // and a restart in between changes nothing
  Advance(1);
  Deliver();
  EXPECT_EQ(studio.posts, 2);
  EXPECT_EQ(studio.Stored("levelComplete"), 1);
  EXPECT_EQ(studio.Stored("af_level_achieved"), 1);
  EXPECT_EQ(Stored("levelComplete", true), 0);
}

TEST_F(AnalyticsUpload, ARefusingCollectorLeavesEventsQueuedAndIsTriedLessAndLessOften) {
  TestCollector studio;
  const std::string url = studio.url();
  studio.failNext = 100;
  PointAt(url);
  Analytics::Record("appAnalytics", "Launch");
  const double waits[] = {5, 10, 20, 40, 80, 160, 300, 300};
  for (const double wait : waits) {
    desktop->uploader()->SendNow();
    Deliver();
    EXPECT_NEAR(desktop->uploader()->nextAttempt() - Time::realtimeSinceStartup, wait, 0.1);
  }
  EXPECT_EQ(desktop->uploader()->failures(), 8);
  EXPECT_EQ(Log::Count("Analytics upload failed"), 1u);  // once per spell of failures
  EXPECT_EQ(Stored("Launch", true), 1);
  EXPECT_EQ(studio.Stored("Launch"), 0);

  studio.failNext = 0;
  Advance(300);
  Deliver();
  EXPECT_EQ(Stored("Launch", true), 0);
  EXPECT_EQ(studio.Stored("Launch"), 1);
  EXPECT_TRUE(Log::Contains("Analytics upload works again"));
}

TEST_F(AnalyticsUpload, AHangingCollectorNeverHoldsUpAFrame) {
  SilentPort silent;
  PointAt(silent.url(), 0.5);
  Analytics::Record("appAnalytics", "Launch");
  Frames(2);
  ASSERT_TRUE(desktop->uploader()->inFlight());
  // The game plays on while the upload hangs, and what it records meanwhile joins the queue.
  EXPECT_EQ(Advance(2), 120);
  Analytics::Record("appAnalytics", "RV_DoubleCoin");
  Frames(1);
  EXPECT_TRUE(desktop->uploader()->inFlight());
  ASSERT_TRUE(HttpClient::WaitIdle(std::chrono::seconds(20)));
  Frames(1);
  EXPECT_FALSE(desktop->uploader()->inFlight());
  EXPECT_EQ(desktop->uploader()->failures(), 1);
  EXPECT_EQ(Stored("Launch", true) + Stored("RV_DoubleCoin", true), 2);
}

TEST_F(AnalyticsUpload, EveryDeliveryFailureLeavesTheQueueWhole) {
  // A collector that refuses, a wrong address on a live server, and no server at all.
  TestCollector studio;
  studio.failNext = 1;
  const std::string urls[] = {studio.url(), studio.url() + "/elsewhere",
                              "http://127.0.0.1:1" + std::string(AnalyticsCollector::kPath)};
  for (const std::string& url : urls) {
    PointAt(url);
    Analytics::Record("appAnalytics", "Launch");
    Frames(1);
    Deliver();
    EXPECT_EQ(desktop->uploader()->failures(), 1) << url;
  }
  EXPECT_EQ(Stored("Launch", true), 3);
  EXPECT_EQ(studio.Stored("Launch"), 0);
}

TEST_F(AnalyticsUpload, BeforeAHeadlessRunEndsItHandsOverWhatItQueued) {
  TestCollector studio;
  PointAt(studio.url());
  for (int i = 0; i < 250; ++i) Analytics::Record("appAnalytics", "RV_Continue");
  desktop->DeliverQueued([&] { Frames(1); });
  EXPECT_EQ(studio.posts, 3);  // batches of 100
  EXPECT_EQ(studio.Stored("RV_Continue"), 250);
  EXPECT_EQ(Stored("RV_Continue", true), 0);

  // A collector that refuses is asked once, and the rest waits for the next run.
  studio.failNext = 100;
  Analytics::Record("appAnalytics", "RV_Continue");
  desktop->DeliverQueued([&] { Frames(1); });
  desktop->DeliverQueued([&] { Frames(1); });
  EXPECT_EQ(studio.posts, 4);
  EXPECT_EQ(Stored("RV_Continue", true), 1);
}
