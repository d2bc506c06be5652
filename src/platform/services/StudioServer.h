#pragma once
// The studio's local server: one HTTP server on the loopback interface for every studio service
// the game talks to (the tuning file, the analytics collector, and whatever a later service adds
// with one more route). It is built to survive careless and hostile clients:
//   - a fixed pool of workers answers connections one request each; accepted connections wait
//     in a bounded queue, and beyond it are answered 503 at once;
//   - a connection that sends nothing is dropped after `idleSeconds`, one that stalls mid-request
//     or does not read its answer after `ioSeconds`, and none lives longer than
//     `connectionSeconds`;
//   - request bodies are capped at `maxBodyBytes` (413 beyond);
//   - Stop ends every connection at once, so the server is gone within moments.
// Files are served only when they are regular files of bounded size (FileReply): never a
// device, a pipe or a folder.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>

class StudioServer {
 public:
  struct Limits {
    size_t workers = 8;
    size_t maxWaiting = 32;
    double idleSeconds = 2;
    double ioSeconds = 5;
    double connectionSeconds = 30;
    size_t maxBodyBytes = 1 << 20;
  };
  struct Request {
    std::string path;
    std::string body;
  };
  struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
  };
  // Runs on a worker thread; several may run at once.
  using Handler = std::function<Reply(const Request&)>;

  static constexpr size_t kMaxFileBytes = 1 << 20;

  StudioServer();
  explicit StudioServer(Limits limits);
  ~StudioServer();
  StudioServer(const StudioServer&) = delete;
  StudioServer& operator=(const StudioServer&) = delete;

  // Routes answer one exact path; anything else is 404. Add them before Serve.
  void Get(const std::string& path, Handler handler);
  void Post(const std::string& path, Handler handler);

  // Binds 127.0.0.1:`port` (0: any free port); throws std::runtime_error when it cannot.
  // Once bound, connections are accepted by the system and wait until Serve answers them.
  void Bind(int port);
  // Answers on threads of its own until Stop.
  void Serve();
  void Start(int port) {
    Bind(port);
    Serve();
  }
  void Stop();
  int port() const { return boundPort; }
  // "http://127.0.0.1:PORT"
  std::string baseAddress() const;

  // The bytes of a regular file of at most `maxBytes`, or a 500 that says why not (missing,
  // unreadable, not a regular file, too large). Never blocks on a pipe or a device.
  static Reply FileReply(const std::string& path, const std::string& contentType, size_t maxBytes = kMaxFileBytes);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
  std::map<std::string, Handler> getRoutes;
  std::map<std::string, Handler> postRoutes;
  int boundPort = 0;
};
