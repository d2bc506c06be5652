/*
 * Drives the HTTP server over real loopback connections and checks what it serves, what it refuses
 * and how long it lets a client hold on. The tests register their routes first, then call Start(0)
 * so that the system picks a free port, and read that port back through port() or baseAddress().
 * Fetch makes whole, well-formed requests, while RawClient sends raw bytes and so can leave a
 * request unfinished or badly framed. Most time limits are cut to fractions of a second, and the
 * bounds asserted on elapsed time depend on those values.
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

// Two workers and two waiting places mean that four requests fill the server, and the body cap of
// 1024 bytes is what the 413 cases overrun. Changing a value here shifts the sums in the tests
// that use it.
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
  // One byte over the limit is the smallest size that must be refused.
  std::ofstream(dir.path() / "big.xml") << std::string(StudioServer::kMaxFileBytes + 1, 'x');
  // Opening a FIFO for reading normally blocks until something opens it for writing, and nothing
  // here does, so a careless open would hang the test.
  ASSERT_EQ(mkfifo((dir.path() / "pipe.xml").c_str(), 0600), 0);
  fs::create_directory(dir.path() / "folder.xml");
  // This device never reaches an end of file, so reading it through the link would go on without
  // end.
  fs::create_symlink("/dev/zero", dir.path() / "zero.xml");
  fs::create_symlink(dir.path() / "tuning.xml", dir.path() / "link.xml");
  struct Case {
    const char* file;
    int status;
    const char* body;
  };
  fs::create_symlink("/etc/passwd", dir.path() / "passwd.xml");
  const Case cases[] = {{"tuning.xml", 200, "<CONSTATNS/>"},
                        {"link.xml", 500, "a link is not served"},  // even to a file beside it
                        {"passwd.xml", 500, "a link is not served"},
                        {"missing.xml", 500, "the file cannot be read"},
                        {"pipe.xml", 500, "not a regular file"},  // must not wait for a writer
                        {"folder.xml", 500, "not a regular file"},
                        {"zero.xml", 500, "a link is not served"},
                        {"big.xml", 500, "the file is larger than 1048576 bytes"}};
  StudioServer server;
  for (const Case& c : cases) {
    // The handler runs long after this iteration is over, so it captures its own copy of the path.
    const std::string file = (dir.path() / c.file).string();
    server.Get(std::string("/") + c.file,
               [file](const StudioServer::Request&) { return StudioServer::FileReply(file, "application/xml"); });
  }
  server.Start(0);
  for (const Case& c : cases) {
    const auto r = Fetch(server.baseAddress() + "/" + c.file);
    EXPECT_EQ(r.status, c.status) << c.file;
    EXPECT_EQ(r.body, c.body) << c.file;
  }
  // A path without a route gives 404, whereas missing.xml has a route and fails inside FileReply
  // with 500.
  EXPECT_EQ(Fetch(server.baseAddress() + "/other.xml").status, 404);
}

TEST(StudioServer, RoutesTakeBodiesUpToTheCap) {
  StudioServer server(Tight());
  server.Post("/echo", [](const StudioServer::Request& r) { return StudioServer::Reply{200, r.body, "text/plain"}; });
  server.Start(0);
  // The large body is twice the 1024-byte cap.
  const std::string small = "hello", large(2048, 'x');
  EXPECT_EQ(Fetch(server.baseAddress() + "/echo", &small).body, "hello");
  EXPECT_EQ(Fetch(server.baseAddress() + "/echo", &large).status, 413);
  EXPECT_EQ(Fetch(server.baseAddress() + "/nowhere", &small).status, 404);
}

TEST(StudioServer, BodiesAreCappedHoweverTheyAreFramed) {
  StudioServer server(Tight());
  server.Post("/echo", [](const StudioServer::Request& r) { return StudioServer::Reply{200, r.body, "text/plain"}; });
  server.Start(0);
  // Keeps the status line only. An answer without a line break comes back whole, so an empty one
  // fails the comparison instead of throwing.
  const auto status = [](const std::string& answer) { return answer.substr(0, answer.find("\r\n")); };
  struct Case {
    const char* what;
    std::string request;
    const char* answer;
  };
  // The blank line that ends the headers is left off, so that each case can add its own framing
  // headers first.
  const std::string head = "POST /echo HTTP/1.1\r\nHost: x\r\n";
  std::string endless = head + "Transfer-Encoding: chunked\r\n\r\n";
  // Hexadecimal 400 is 1024, so the first chunk just fills the cap and the second goes past it. No
  // zero-length chunk follows, so a server that waited for the end before checking the size would
  // never answer.
  for (int i = 0; i < 200; ++i) endless += "400\r\n" + std::string(1024, 'x') + "\r\n";  // 200 KiB, never ended
  // The chunked case carries 5 + 6 = 11 bytes and a chunk extension that must not reach the body.
  // The huge chunk and the long Content-Length announce far more than the two bytes sent, so they
  // must be refused on the announced size alone.
  const Case cases[] = {
      {"chunked", head + "Transfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n6;x=y\r\n world\r\n0\r\n\r\n",
       "HTTP/1.1 200 OK"},
      {"endless chunks", endless, "HTTP/1.1 413 Content Too Large"},
      {"one huge chunk", head + "Transfer-Encoding: chunked\r\n\r\nFFFFFFFF\r\nxx", "HTTP/1.1 413 Content Too Large"},
      {"a length past the cap", head + "Content-Length: 1000000000\r\n\r\nxx", "HTTP/1.1 413 Content Too Large"},
      {"no length", head + "\r\n" + std::string(4096, '['), "HTTP/1.1 411 Length Required"},
      {"both framings", head + "Content-Length: 3\r\nTransfer-Encoding: chunked\r\n\r\n", "HTTP/1.1 400 Bad Request"},
      {"endless headers", head + std::string(20000, 'h'), "HTTP/1.1 431 Request Header Fields Too Large"},
  };
  for (const Case& c : cases) {
    RawClient client(server.port());
    client.Send(c.request);
    const std::string answer = client.ReadAll();
    EXPECT_EQ(status(answer), c.answer) << c.what;
    if (std::string(c.what) == "chunked") {
      // The last 11 bytes are the two chunks joined, with sizes and extension removed.
      EXPECT_EQ(answer.substr(answer.size() - 11), "hello world");
    }
  }
}

TEST(StudioServer, SlowClientsNeitherOutstayTheHeaderDeadlineNorHoldBackOthers) {
  // Idle and connection limits are raised to 5 and 30 seconds, so neither can be what ends the
  // trickling client within the 2.5 seconds allowed below. Only the header deadline of 0.5 seconds
  // is that short.
  StudioServer::Limits limits = Tight();
  limits.headerSeconds = 0.5;
  limits.idleSeconds = 5;
  limits.connectionSeconds = 30;
  limits.connectionsPerAddress = 3;
  StudioServer server(limits);
  server.Get("/", [](const StudioServer::Request&) { return StudioServer::Reply{200, "ok", "text/plain"}; });
  server.Start(0);

  // Forty clients trickle headers from addresses of their own; three more fill one address.
  std::vector<std::unique_ptr<RawClient>> slow;
  // Forty unfinished requests are ten times what the two workers and two waiting places could
  // take, so they must not occupy either while their headers are incomplete.
  for (int i = 0; i < 40; ++i) {
    slow.push_back(std::make_unique<RawClient>(server.port(), ("127.0.1." + std::to_string(i + 1)).c_str()));
    slow.back()->Send("GET / HTTP/1.1\r\n");
  }
  for (int i = 0; i < 3; ++i) slow.push_back(std::make_unique<RawClient>(server.port(), "127.0.2.1"));
  RawClient oneTooMany(server.port(), "127.0.2.1");
  EXPECT_NE(oneTooMany.ReadAll().find("HTTP/1.1 503"), std::string::npos) << "a fourth connection of one address";

  const auto start = Clock::now();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Fetch(server.baseAddress() + "/").body, "ok");
  EXPECT_LT(SecondsSince(start), 1.0) << "normal requests go on being answered at once";

  // However steadily a client trickles, its headers must all be there by the deadline.
  RawClient trickle(server.port(), "127.0.3.1");
  const auto opened = Clock::now();
  trickle.Send("GET / HTTP/1.1\r\nX-Trickle: ");
  // ReadAll blocks this thread, so the dripping needs a second one. The flag stops it once the
  // answer is in, and its own limit of 3 seconds stops it if none comes.
  std::atomic<bool> answered{false};
  std::thread drip([&] {
    while (!answered && SecondsSince(opened) < 3) {
      trickle.Send("a");
      usleep(50'000);
    }
  });
  const std::string answer = trickle.ReadAll();
  // Set before the join, which would otherwise wait for the drip's 3 seconds to run out.
  answered = true;
  drip.join();
  // Twelve characters cover the version and the code, leaving the reason phrase unchecked.
  EXPECT_EQ(answer.substr(0, 12), "HTTP/1.1 408");
  EXPECT_LT(SecondsSince(opened), 2.5);
}

TEST(StudioServer, SilentAndTricklingClientsAreCutOff) {
  StudioServer server(Tight());
  server.Get("/", [](const StudioServer::Request&) { return StudioServer::Reply{200, "ok", "text/plain"}; });
  server.Start(0);

  // Nothing is sent, so there is no request to answer and the connection closes without even a
  // 408.
  RawClient silent(server.port());
  auto start = Clock::now();
  EXPECT_EQ(silent.ReadAll(), "");  // closed without a word
  EXPECT_LT(SecondsSince(start), 2.0);

  // A request that never finishes its headers keeps its worker no longer than a connection may
  // live, however steadily it trickles in.
  RawClient trickle(server.port());
  trickle.Send("GET / HTTP/1.1\r\n");
  start = Clock::now();
  // A byte every 0.1 seconds stays inside the idle and io limits of 0.3 seconds, so the gaps alone
  // would never end this connection. The 5 seconds only keep the loop finite if the server fails
  // to close it.
  while (trickle.Open() && SecondsSince(start) < 5) {
    trickle.Send("X");
    usleep(100'000);
  }
  EXPECT_LT(SecondsSince(start), 2.0);
}

TEST(StudioServer, ABusyServerTurnsAwayRequestsItCannotQueue) {
  StudioServer server(Tight());
  std::atomic<int> holding{0};
  std::atomic<bool> release{false};
  // Each call occupies a worker until release is set, and holding tells the test how many have got
  // that far.
  server.Get("/hold", [&](const StudioServer::Request&) {
    ++holding;
    while (!release) std::this_thread::yield();
    return StudioServer::Reply{200, "held", "text/plain"};
  });
  server.Get("/", [](const StudioServer::Request&) { return StudioServer::Reply{200, "ok", "text/plain"}; });
  server.Start(0);

  // Both workers busy, two requests waiting: the next one is told at once.
  std::vector<std::unique_ptr<RawClient>> clients;
  for (int i = 0; i < 4; ++i) {
    clients.push_back(std::make_unique<RawClient>(server.port()));
    clients.back()->Send("GET /hold HTTP/1.1\r\nHost: x\r\n\r\n");
    // Both workers must be inside the handler before more is sent. Otherwise the third and fourth
    // requests could find the two waiting places still taken and be refused themselves.
    if (i == 1) {
      while (holding < 2) std::this_thread::yield();
    }
  }
  // Nothing signals that a request has been queued, so this pause gives the last two time to take
  // their places.
  usleep(100'000);
  RawClient turnedAway(server.port());
  turnedAway.Send("GET / HTTP/1.1\r\nHost: x\r\n\r\n");
  EXPECT_NE(turnedAway.ReadAll().find("HTTP/1.1 503"), std::string::npos);
  // The held requests cannot be answered before this, so it must precede the read.
  release = true;
  EXPECT_NE(clients[0]->ReadAll().find("held"), std::string::npos);
}

TEST(StudioServer, IdleClientsHoldNoWorker) {
  StudioServer server(Tight());
  server.Get("/", [](const StudioServer::Request&) { return StudioServer::Reply{200, "ok", "text/plain"}; });
  server.Start(0);
  // More clients that say nothing than workers and waiting places together.
  std::vector<std::unique_ptr<RawClient>> idle;
  for (int i = 0; i < 6; ++i) idle.push_back(std::make_unique<RawClient>(server.port()));
  const auto start = Clock::now();
  EXPECT_EQ(Fetch(server.baseAddress() + "/").body, "ok");
  // The bound lies below the idle limit of 0.3 seconds, so a worker freed by dropping an idle
  // client would come too late to pass.
  EXPECT_LT(SecondsSince(start), 0.25) << "answered before the idle ones are dropped";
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
  // Only 3 of the 1000 promised bytes arrive, which leaves the server waiting for the rest of the
  // body.
  halfway.Send("POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 1000\r\n\r\nabc");
  // Gives the server time to accept both clients and start on the unfinished body, so that Stop
  // meets them in those states.
  usleep(100'000);
  const auto start = Clock::now();
  server.Stop();
  EXPECT_LT(SecondsSince(start), 1.0);
  EXPECT_EQ(idle.ReadAll(), "");
}
