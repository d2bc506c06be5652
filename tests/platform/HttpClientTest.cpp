/*
 * Runs the HTTP client against servers on the loopback address and checks how each kind of answer
 * ends: followed, failed, cancelled, capped, stalled or past its deadline. Fetch takes a request
 * through its two stages, first waiting for the transfer and then draining the main thread's
 * queue, where the callback runs. The last two tests load a build configuration, which is
 * process-wide state, and unload it at their end so that later tests see the defaults.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/core/BuildConfig.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/services/HttpClient.h"
#include "support/DrippingServer.h"

namespace {
using namespace std::chrono_literals;

// A loopback server with a redirect, an error page and a plain answer, and bodies that never
// end, stall after their first bytes, or come slowly but steadily.
class LoopbackServer {
 public:
  // The routes are set before the listening thread starts. Handlers run on the server's threads,
  // and a chunked provider is called again and again until it calls done or returns false.
  LoopbackServer() {
    server.Get("/endless", [this](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
        const std::string chunk(64 * 1024, 'z');
        return !closing && sink.write(chunk.data(), chunk.size());
      });
    });
    server.Get("/stalls", [this](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain", [this](size_t offset, httplib::DataSink& sink) {
        // The client gets eleven bytes and then silence. The loop below holds the connection open,
        // so that the stall limit ends the transfer and not a closed connection.
        if (offset == 0) return sink.write("<CONSTATNS>", 11);
        while (!closing) std::this_thread::sleep_for(10ms);
        return false;
      });
    });
    server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain", [this](size_t offset, httplib::DataSink& sink) {
        // The offset counts the bytes sent so far, so this ends after six one-byte chunks 120 ms
        // apart: about 720 ms in all, over the 500 ms stall limit its test sets, though each gap
        // is well under it.
        if (offset >= 6) {
          sink.done();
          return true;
        }
        std::this_thread::sleep_for(120ms);
        return !closing && sink.write("s", 1);
      });
    });
    server.Get("/declared", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(std::string(std::stoul(req.get_param_value("bytes")), 'd'), "text/plain");
    });
    server.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/file"); });
    server.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    server.Get("/file", [](const httplib::Request&, httplib::Response& res) { res.set_content("body", "text/plain"); });
    server.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
      res.status = 503;
      res.set_content("down", "text/plain");
    });
    // Binding comes first so that the port is known before the thread starts. The wait below keeps
    // a test from asking, or the destructor from stopping, before the server runs.
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
  }
  ~LoopbackServer() {
    // Must come before the join: the endless and stalling providers watch this flag to leave, and
    // the join would otherwise wait on them.
    closing = true;
    server.stop();
    thread.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

 private:
  httplib::Server server;
  std::thread thread;
  int port = 0;
  // Written by the test's thread and read by the server's threads.
  std::atomic<bool> closing{false};
};

// Runs one GET to its end and returns a copy of the response. The callback holds references to
// locals here, so it must have run before this returns; the wait and the drain see to that.
// calledOn, when given, receives the id of the thread that ran the callback.
HttpClient::Response Fetch(const std::string& url, std::thread::id* calledOn = nullptr,
                           HttpClient::Options options = {}) {
  HttpClient::Response got;
  bool done = false;
  HttpClient::Get(
      url,
      [&](const HttpClient::Response& r) {
        got = r;
        done = true;
        if (calledOn) *calledOn = std::this_thread::get_id();
      },
      options);
  EXPECT_TRUE(HttpClient::WaitIdle());
  EXPECT_FALSE(done);  // only the main thread's drain delivers it
  MainThreadQueue::Drain();
  EXPECT_TRUE(done);
  return got;
}
}  // namespace

TEST(HttpClient, CompletesOnTheMainThreadAndJudgesTheAnswer) {
  LoopbackServer server;
  std::thread::id calledOn;
  const auto ok = Fetch(server.Url("/moved"), &calledOn);
  EXPECT_EQ(calledOn, std::this_thread::get_id());
  EXPECT_TRUE(ok.ok);
  EXPECT_EQ(ok.status, 200);
  EXPECT_EQ(ok.body, "body");  // the redirect was followed

  struct Case {
    std::string url;
    long status;
  };
  // A failure keeps the status it ended on: /loop redirects to itself until the client gives up,
  // which leaves 302. Zero stands for no HTTP answer at all, as with a refused connection or a
  // scheme that is not HTTP.
  const Case failures[] = {{server.Url("/broken"), 503},
                           {server.Url("/nowhere"), 404},
                           {server.Url("/loop"), 302},
                           {"http://127.0.0.1:1/refused", 0},
                           {"file:///etc/hostname", 0}};
  for (const Case& c : failures) {
    const auto r = Fetch(c.url);
    EXPECT_FALSE(r.ok) << c.url;
    EXPECT_EQ(r.status, c.status) << c.url;
    EXPECT_FALSE(r.error.empty()) << c.url;
  }
}

TEST(HttpClient, CancelledRequestNeverCompletes) {
  LoopbackServer server;
  bool called = false;
  const auto id = HttpClient::Get(server.Url("/file"), [&](const HttpClient::Response&) { called = true; });
  // The transfer may be under way or even finished by now; either way the drain must not run the
  // callback.
  HttpClient::Cancel(id);
  ASSERT_TRUE(HttpClient::WaitIdle());
  MainThreadQueue::Drain();
  EXPECT_FALSE(called);
}

TEST(HttpClient, BodiesAreCappedAndStalledTransfersEndButSlowOnesFinish) {
  LoopbackServer server;
  const auto endless = Fetch(server.Url("/endless"), nullptr, {.maxBytes = 256 * 1024});
  EXPECT_FALSE(endless.ok);
  EXPECT_EQ(endless.error, "the answer is larger than 262144 bytes");
  EXPECT_LE(endless.body.size(), 256u * 1024);

  const auto stalled = Fetch(server.Url("/stalls"), nullptr, {.stallSeconds = 0.5});
  EXPECT_FALSE(stalled.ok);
  EXPECT_EQ(stalled.error, "no data for 0.5 s");

  // Longer in all than the stall limit, but never silent for that long.
  const auto slow = Fetch(server.Url("/slow"), nullptr, {.stallSeconds = 0.5});
  EXPECT_TRUE(slow.ok) << slow.error;
  EXPECT_EQ(slow.body, "ssssss");
}

// A byte now and then keeps the stall timer quiet; the overall deadline still ends it.
TEST(HttpClient, ADownloadThatNeverFinishesEndsAtItsDeadline) {
  DrippingServer drip(200ms);
  // The stall limit is longer than the deadline, so the deadline comes first even if the server
  // went quiet.
  const auto dripped =
      Fetch(drip.baseAddress() + "/remote_config.json", nullptr, {.stallSeconds = 5, .deadlineSeconds = 1});
  EXPECT_FALSE(dripped.ok);
  EXPECT_EQ(dripped.error, "not finished within 1 s");
  EXPECT_FALSE(dripped.body.empty());  // it was not stalled
}

TEST(HttpClient, TheBuildConfigurationSetsTheCap) {
  LoopbackServer server;
  EXPECT_EQ(HttpClient::ConfiguredMaxBytes(), 1024u * 1024);  // without a configuration
  BuildConfig::LoadText(R"({"storeKeys":["Test1234","Test5678","AbCd0123","ZyXw9876","Keys0000"],
                            "downloads":{"maxBytes":1000}})",
                        "cap.json");
  // The cap is inclusive: 1000 declared bytes pass and 1001 fail. Fetch is given no options here,
  // so the configured value applies.
  EXPECT_TRUE(Fetch(server.Url("/declared?bytes=1000")).ok);
  const auto over = Fetch(server.Url("/declared?bytes=1001"));
  EXPECT_FALSE(over.ok);
  EXPECT_TRUE(over.body.empty()) << "a declared length over the cap is refused before the body";
  BuildConfig::LoadText(R"({"storeKeys":["Test1234","Test5678","AbCd0123","ZyXw9876","Keys0000"],
                            "downloads":{"maxBytes":-5}})",
                        "cap.json");
  // A negative cap loads without complaint; the error comes when the value is read.
  EXPECT_THROW(HttpClient::ConfiguredMaxBytes(), ConfigError);
  BuildConfig::Unload();
}

TEST(HttpClient, TheBuildConfigurationSetsTheDeadline) {
  EXPECT_EQ(HttpClient::ConfiguredDeadlineSeconds(), 30);  // without a configuration
  DrippingServer drip(200ms);
  BuildConfig::LoadText(R"({"storeKeys":["Test1234","Test5678","AbCd0123","ZyXw9876","Keys0000"],
                            "downloads":{"deadlineSeconds":0.5}})",
                        "deadline.json");
  EXPECT_EQ(Fetch(drip.baseAddress() + "/tuning.xml").error, "not finished within 0.5 s");
  // Each text is pasted into the JSON as it stands, so the last arrives as a string and the others
  // as numbers: zero, negative and far too long.
  for (const char* seconds : {"0", "-1", "1e9", "\"soon\""}) {
    BuildConfig::LoadText(std::string(R"({"storeKeys":["Test1234","Test5678","AbCd0123","ZyXw9876","Keys0000"],
                                          "downloads":{"deadlineSeconds":)") +
                              seconds + "}}",
                          "deadline.json");
    EXPECT_THROW(HttpClient::ConfiguredDeadlineSeconds(), ConfigError) << seconds;
  }
  BuildConfig::Unload();
}
