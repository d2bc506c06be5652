/*
 * Starts a StudioServer on a loopback port in each test and talks to it over real connections, to
 * pin down what it serves and when it drops or refuses a client. Routes are registered first, then
 * Start(0) lets the system pick a free port, so port() and baseAddress() are read only after it.
 * Fetch makes whole requests and checks the replies. RawClient sends partial requests or nothing
 * at all, which is how the time-outs, the waiting queue and Stop are exercised.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/StudioServer.h"
#include "support/LoopbackClients.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {
double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Limits small enough to be reached within about a second. The connection limit is longer than the
// idle and io limits, so a client that keeps sending can outlive those two and still meet the
// third.
StudioServer::Limits Tight() {
  StudioServer::Limits l;
  l.workers = 2;
  l.maxWaiting = 2;
  l.idleSeconds = 0.3;
  l.ioSeconds = 0.3;
  l.connectionSeconds = 1;
  l.maxBodyBytes = 1024;
  return l;
}
}  // namespace

TEST(StudioServer, ServesRegularFilesOfBoundedSizeOnly) {
  TempDir dir;
  std::ofstream(dir.path() / "tuning.xml") << "<CONSTATNS/>";
  // One byte over the cap is the smallest size that must be refused. The reply expected below
  // spells the cap out as 1048576, so changing kMaxFileBytes means changing that text too.
  std::ofstream(dir.path() / "big.xml") << std::string(StudioServer::kMaxFileBytes + 1, 'x');
  ASSERT_EQ(mkfifo((dir.path() / "pipe.xml").c_str(), 0600), 0);
  fs::create_directory(dir.path() / "folder.xml");
  // /dev/zero never reaches an end of file, so reading it until the end would not return. Together
  // with link.xml this shows that the target of a link decides, not the link itself.
  fs::create_symlink("/dev/zero", dir.path() / "zero.xml");
  fs::create_symlink(dir.path() / "tuning.xml", dir.path() / "link.xml");
  struct Case {
    const char* file;
    int status;
    const char* body;
  };
  const Case cases[] = {{"tuning.xml", 200, "<CONSTATNS/>"},
                        {"link.xml", 200, "<CONSTATNS/>"},
                        {"missing.xml", 500, "the file cannot be read"},
                        {"pipe.xml", 500, "not a regular file"},  // must not wait for a writer
                        {"folder.xml", 500, "not a regular file"},
                        {"zero.xml", 500, "not a regular file"},
                        {"big.xml", 500, "the file is larger than 1048576 bytes"}};
  StudioServer server;
  for (const Case& c : cases) {
    const std::string file = (dir.path() / c.file).string();
    // The handler keeps its own copy of the path, because it runs during the fetches below, when
    // this loop's string is gone.
    server.Get(std::string("/") + c.file,
               [file](const StudioServer::Request&) { return StudioServer::FileReply(file, "application/xml"); });
  }
  server.Start(0);
  for (const Case& c : cases) {
    const auto r = Fetch(server.baseAddress() + "/" + c.file);
    EXPECT_EQ(r.status, c.status) << c.file;
    EXPECT_EQ(r.body, c.body) << c.file;
  }
  // A path without a route gives 404, while missing.xml has a route and gives 500 because its file
  // cannot be read.
  EXPECT_EQ(Fetch(server.baseAddress() + "/other.xml").status, 404);
}

TEST(StudioServer, RoutesTakeBodiesUpToTheCap) {
  StudioServer server(Tight());
  server.Post("/echo", [](const StudioServer::Request& r) { return StudioServer::Reply{200, r.body, "text/plain"}; });
  server.Start(0);
  // 5 and 2048 bytes lie on either side of the 1024 byte cap set in Tight.
  const std::string small = "hello", large(2048, 'x');
  EXPECT_EQ(Fetch(server.baseAddress() + "/echo", &small).body, "hello");
  EXPECT_EQ(Fetch(server.baseAddress() + "/echo", &large).status, 413);
  EXPECT_EQ(Fetch(server.baseAddress() + "/nowhere", &small).status, 404);
}

TEST(StudioServer, SilentAndTricklingClientsAreCutOff) {
  StudioServer server(Tight());
  server.Get("/", [](const StudioServer::Request&) { return StudioServer::Reply{200, "ok", "text/plain"}; });
  server.Start(0);

  RawClient silent(server.port());
  auto start = Clock::now();
  EXPECT_EQ(silent.ReadAll(), "");  // closed without a word
  EXPECT_LT(SecondsSince(start), 2.0);

  // A request that never finishes its headers keeps its worker no longer than a connection may
  // live, however steadily it trickles in.
  RawClient trickle(server.port());
  trickle.Send("GET / HTTP/1.1\r\n");
  start = Clock::now();
  // A byte every 0.1 s stays inside the 0.3 s idle and io limits, so the 1 s connection limit has
  // to end this. The 5 s guard turns a server that never hangs up into a failed check instead of
  // an endless loop.
  while (trickle.Open() && SecondsSince(start) < 5) {
    trickle.Send("X");
    usleep(100'000);
  }
  EXPECT_LT(SecondsSince(start), 2.0);
}

TEST(StudioServer, ABusyServerTurnsAwayWhatItCannotQueue) {
  StudioServer server(Tight());
  // Shared between the handlers and the test thread, which run at the same time, hence atomic.
  std::atomic<int> holding{0};
  std::atomic<bool> release{false};
  server.Get("/hold", [&](const StudioServer::Request&) {
    ++holding;
    while (!release) std::this_thread::yield();
    return StudioServer::Reply{200, "held", "text/plain"};
  });
  server.Get("/", [](const StudioServer::Request&) { return StudioServer::Reply{200, "ok", "text/plain"}; });
  server.Start(0);

  // Both workers busy, two connections waiting: the next one is told at once.
  std::vector<std::unique_ptr<RawClient>> clients;
  for (int i = 0; i < 2; ++i) {
    clients.push_back(std::make_unique<RawClient>(server.port()));
    clients.back()->Send("GET /hold HTTP/1.1\r\nHost: x\r\n\r\n");
  }
  while (holding < 2) std::this_thread::yield();
  // Both handlers are running by now, so the first two connections no longer take up waiting
  // places and these two fill both. Without the wait above, the count of queued connections would
  // depend on timing.
  for (int i = 0; i < 2; ++i) clients.push_back(std::make_unique<RawClient>(server.port()));
  RawClient turnedAway(server.port());
  // This client has sent no request, so the 503 answers the connection itself.
  EXPECT_NE(turnedAway.ReadAll().find("HTTP/1.1 503"), std::string::npos);
  // The handlers spin until this is set, so the held reply can be read only afterwards.
  release = true;
  EXPECT_NE(clients[0]->ReadAll().find("held"), std::string::npos);
}

TEST(StudioServer, IdleClientsHoldAWorkerForTheirIdleTimeOnly) {
  StudioServer server(Tight());
  server.Get("/", [](const StudioServer::Request&) { return StudioServer::Reply{200, "ok", "text/plain"}; });
  server.Start(0);
  // Both workers and one waiting place taken by clients that say nothing.
  std::vector<std::unique_ptr<RawClient>> idle;
  // Three of the four places are taken, which leaves one for the fetch. Once the first two clients
  // have used up their 0.3 s, one worker can take the third client and the other the fetch.
  for (int i = 0; i < 3; ++i) idle.push_back(std::make_unique<RawClient>(server.port()));
  const auto start = Clock::now();
  EXPECT_EQ(Fetch(server.baseAddress() + "/").body, "ok");
  EXPECT_LT(SecondsSince(start), 2.0);
}

TEST(StudioServer, StopEndsEveryConnectionAtOnce) {
  StudioServer::Limits patient;  // long time-outs: only Stop can end these clients
  patient.idleSeconds = 30;
  patient.ioSeconds = 30;
  patient.connectionSeconds = 60;
  StudioServer server(patient);
  server.Post("/", [](const StudioServer::Request&) { return StudioServer::Reply{}; });
  server.Start(0);
  RawClient idle(server.port());
  RawClient halfway(server.port());
  // Promises 1000 bytes and sends 3, so the server is left waiting for the rest of a body, while
  // the idle client leaves it waiting for a request.
  halfway.Send("POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 1000\r\n\r\nabc");
  // Gives the server time to take up both connections, so that Stop meets them in progress.
  usleep(100'000);
  const auto start = Clock::now();
  server.Stop();
  EXPECT_LT(SecondsSince(start), 1.0);
  EXPECT_EQ(idle.ReadAll(), "");
}
