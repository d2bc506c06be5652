#pragma once
// One HTTP/1.1 request read from a connection's bytes as they arrive, within fixed limits, so
// that a client can never make the server hold more than it allows: the request line and
// headers are capped at `maxHeaderBytes` (431 beyond), and the body, however it is framed
// (Content-Length or chunked), at `maxBodyBytes` (413 as soon as the cap is passed, before the
// rest is read). A request with a body but no framing is refused (411): without one its end is
// only the connection's end. Bytes after the request are ignored: one request per connection.
#include <cstddef>
#include <string>

class HttpRequestReader {
 public:
  enum class State { Head, Body, Done, Failed };

  HttpRequestReader(size_t maxHeaderBytes, size_t maxBodyBytes);

  // Takes the next bytes of the connection; the state after them.
  State Feed(const char* data, size_t size);
  State state() const { return current; }
  // The status to answer when Failed (400, 411, 413, 431 or 501).
  int failure() const { return failStatus; }
  // True once, when the headers are read and the client waits for a "100 Continue".
  bool TakeContinue();

  const std::string& method() const { return requestMethod; }
  // The target without its query.
  const std::string& path() const { return requestPath; }
  const std::string& body() const { return requestBody; }
  // Bytes of memory held for this request.
  size_t held() const { return head.capacity() + requestBody.capacity() + chunkLine.capacity(); }

 private:
  void FeedHead(const char* data, size_t size);
  void ParseHead();
  void FeedBody(const char* data, size_t size);
  size_t FeedChunked(const char* data, size_t size);
  bool EndChunkLine();
  void Fail(int status);

  enum class Chunk { Size, Data, DataEnd, Trailer };

  size_t maxHeader;
  size_t maxBody;
  State current = State::Head;
  int failStatus = 0;
  std::string head;
  std::string requestMethod;
  std::string requestPath;
  std::string requestBody;
  bool chunked = false;
  bool expectContinue = false;
  size_t contentLength = 0;
  Chunk chunk = Chunk::Size;
  size_t chunkLeft = 0;
  std::string chunkLine;
};
