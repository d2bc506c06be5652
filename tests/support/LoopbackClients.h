#pragma once
// Clients of a server on the loopback interface, for tests: a request through the game's own
// HTTP client, waited for, and a raw connection for clients that misbehave (say nothing,
// trickle, never finish).
#include <string>

#include "platform/services/HttpClient.h"

// GET `url` (or POST `postBody` to it) and wait for the answer.
HttpClient::Response Fetch(const std::string& url, const std::string* postBody = nullptr);

class RawClient {
 public:
  // Connects from `from`, one of the loopback addresses (127.x.y.z).
  explicit RawClient(int port, const char* from = "127.0.0.1");
  ~RawClient();
  RawClient(const RawClient&) = delete;
  RawClient& operator=(const RawClient&) = delete;

  bool connected() const { return isConnected; }
  void Send(const std::string& text);
  // False once the server has closed the connection.
  bool Open();
  // Everything until the server closes the connection (or 5 s pass).
  std::string ReadAll();

 private:
  int fd = -1;
  bool isConnected = false;
};
