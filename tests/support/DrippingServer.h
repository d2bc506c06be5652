#pragma once
// A loopback HTTP server whose every answer comes one byte at a time, `interval` apart, and
// never ends: never silent long enough to look stalled, never finished.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

class DrippingServer {
 public:
  explicit DrippingServer(std::chrono::milliseconds interval);
  ~DrippingServer();
  DrippingServer(const DrippingServer&) = delete;
  DrippingServer& operator=(const DrippingServer&) = delete;

  std::string baseAddress() const { return "http://127.0.0.1:" + std::to_string(port); }

 private:
  httplib::Server server;
  std::thread thread;
  int port = 0;
  std::atomic<bool> closing{false};
};
