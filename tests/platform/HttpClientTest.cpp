#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>

#include "platform/core/MainThreadQueue.h"
#include "platform/services/HttpClient.h"

namespace {
// A loopback server with a redirect, an error page and a plain answer.
class LoopbackServer {
 public:
  LoopbackServer() {
    server.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/file"); });
    server.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    server.Get("/file", [](const httplib::Request&, httplib::Response& res) { res.set_content("body", "text/plain"); });
    server.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
      res.status = 503;
      res.set_content("down", "text/plain");
    });
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
  }
  ~LoopbackServer() {
    server.stop();
    thread.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

 private:
  httplib::Server server;
  std::thread thread;
  int port = 0;
};

HttpClient::Response Fetch(const std::string& url, std::thread::id* calledOn = nullptr) {
  HttpClient::Response got;
  bool done = false;
  HttpClient::Get(url, [&](const HttpClient::Response& r) {
    got = r;
    done = true;
    if (calledOn) *calledOn = std::this_thread::get_id();
  });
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
  HttpClient::Cancel(id);
  ASSERT_TRUE(HttpClient::WaitIdle());
  MainThreadQueue::Drain();
  EXPECT_FALSE(called);
}
