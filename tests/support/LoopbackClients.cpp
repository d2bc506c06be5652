/*
 * Two ways for a test to talk to a local server. Fetch turns the callback of the game's HTTP
 * client into a return value, and RawClient is a bare TCP socket that sends exactly the text it is
 * given.
 */
#include "support/LoopbackClients.h"

#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "platform/core/MainThreadQueue.h"

HttpClient::Response Fetch(const std::string& url, const std::string* postBody) {
  HttpClient::Response got;
  const auto done = [&](const HttpClient::Response& r) { got = r; };
  if (postBody) {
    HttpClient::Post(url, *postBody, "text/plain", done, {});
  } else {
    HttpClient::Get(url, done);
  }
  EXPECT_TRUE(HttpClient::WaitIdle());
  // The callback writes to a local variable by reference, so it has to run before this function
  // returns.
  MainThreadQueue::Drain();
  return got;
}

RawClient::RawClient(int port, const char* from) {
  fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in source{};
  source.sin_family = AF_INET;
  inet_pton(AF_INET, from, &source.sin_addr);
  // The source port stays 0, so the system picks a free one; only the address the server sees is
  // fixed.
  bind(fd, reinterpret_cast<sockaddr*>(&source), sizeof source);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  isConnected = connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  timeval limit{5, 0};  // a test that would hang fails instead
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
}

RawClient::~RawClient() { close(fd); }

void RawClient::Send(const std::string& text) { send(fd, text.data(), text.size(), MSG_NOSIGNAL); }

bool RawClient::Open() {
  char byte;
  // Looks without waiting or consuming. A result of 0 means the server closed the connection,
  // while EAGAIN means it is open but quiet.
  const ssize_t n = recv(fd, &byte, 1, MSG_DONTWAIT | MSG_PEEK);
  return n > 0 || (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK));
}

std::string RawClient::ReadAll() {
  std::string all;
  char buf[4096];
  ssize_t n;
  while ((n = recv(fd, buf, sizeof buf, 0)) > 0) all.append(buf, static_cast<size_t>(n));
  return all;
}
