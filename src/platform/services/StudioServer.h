#pragma once
// The studio's local server: one HTTP server on the loopback interface for every studio service
// the game talks to (the tuning file, the analytics collector, and whatever a later service adds
// with one more route). It is built to survive careless and hostile clients:
//   - one thread reads every connection's request as its bytes come, without waiting on any
//     client, so slow clients cost a little memory and never a worker; only complete requests
//     go to the fixed pool of workers, through a bounded queue (503 beyond it);
//   - a connection that sends nothing is dropped after `idleSeconds`, one whose request line and
//     headers are not all there after `headerSeconds`, one that stalls mid-body or does not read
//     its answer after `ioSeconds`, and none lives longer than `connectionSeconds`;
//   - at most `maxConnections` connections are open, at most `connectionsPerAddress` of them
//     from one client address (0: no such cap), and all of them together hold at most
//     `maxHeldBytes` of memory for requests (small requests have a reserve beyond it, and when
//     it runs out the connections holding most are turned away first); beyond any of these a
//     connection is answered 503;
//   - headers are capped at `maxHeaderBytes` (431) and bodies, however they are framed, at
//     `maxBodyBytes` (413, answered as soon as the cap is passed);
//   - Stop ends every connection at once, so the server is gone within moments.
// Files are served only when they are regular files of bounded size directly inside their
// folder, opened without following links (FileReply): never a link, a device, a pipe or a folder.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>

class StudioServer {
 public:
  struct Limits {
    size_t workers = 8;
    size_t maxWaiting = 32;  // complete requests waiting for a worker
    double idleSeconds = 2;
    double headerSeconds = 5;
    double ioSeconds = 5;
    double connectionSeconds = 30;
    size_t maxBodyBytes = 1 << 20;
    size_t maxHeaderBytes = 16 << 10;
    size_t maxConnections = 1024;
    size_t connectionsPerAddress = 64;
    size_t maxHeldBytes = 24 << 20;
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

  // The bytes of the regular file `name` directly inside `folder`, of at most `maxBytes`, or a
  // 500 that says why not (missing, unreadable, a link, not a regular file, too large). The
  // file is opened without following a link; the folder itself may be reached through one.
  // Never blocks on a pipe or a device.
  static Reply FileReply(const std::string& folder, const std::string& name, const std::string& contentType,
                         size_t maxBytes = kMaxFileBytes);
  // The same for `path`, taken as its folder and its file name.
  static Reply FileReply(const std::string& path, const std::string& contentType, size_t maxBytes = kMaxFileBytes);

 private:
  struct Impl;
  Reply Route(const std::string& method, const std::string& path, const std::string& body) const;

  std::unique_ptr<Impl> impl;
  std::map<std::string, Handler> getRoutes;
  std::map<std::string, Handler> postRoutes;
  int boundPort = 0;
};
