/*
 * Accepts HTTP connections on the loopback interface and answers each from a table of exact paths.
 * A thread started by Serve runs the library's accept loop, which hands every socket to a bounded
 * pool. A worker then registers the socket, reads one request through a stream with time limits,
 * and lets the route's handler make the reply. The set of live sockets and the stopping flag share
 * one mutex, so Stop can end connections while workers are still using them. The order of calls is
 * routes, Bind, Serve, Stop.
 */
#include "platform/services/StudioServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

// Set while the accepting thread turns a connection away because every worker is busy.
thread_local bool t_turnAway = false;

// errno is looked at only after a negative result, since a successful call leaves it at an old
// value.
template <class Call>
auto RetryOnSignal(Call call) {
  decltype(call()) r;
  do r = call();
  while (r < 0 && errno == EINTR);
  return r;
}

// Leaves `ip` and `port` as they were when the socket has no such address or it is not IPv4.
void AddressOf(int fd, bool peer, std::string& ip, int& port) {
  sockaddr_storage addr{};
  socklen_t len = sizeof addr;
  auto* a = reinterpret_cast<sockaddr*>(&addr);
  if ((peer ? getpeername(fd, a, &len) : getsockname(fd, a, &len)) != 0 || addr.ss_family != AF_INET) return;
  const auto* in = reinterpret_cast<const sockaddr_in*>(&addr);
  char text[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
  ip = text;
  port = ntohs(in->sin_port);
}

// Up to `limit` bytes of an open file; nothing on a read error.
std::optional<std::string> ReadUpTo(int fd, size_t limit) {
  std::string bytes(limit, '\0');
  size_t got = 0;
  while (got < limit) {
    // One read may return fewer bytes than asked for, so the loop goes on until the limit or the
    // end of the file (0).
    const ssize_t n = RetryOnSignal([&] { return ::read(fd, bytes.data() + got, limit - got); });
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

// One connection's socket as the HTTP parser reads and writes it. Every wait is bounded by
// the I/O time-out and by the connection's deadline, so no client holds a worker for long.
class ConnectionStream : public httplib::Stream {
 public:
  ConnectionStream(int fd, double ioSeconds, Clock::time_point deadline)
      : fd(fd), ioSeconds(ioSeconds), deadline(deadline) {}

  bool WaitForRequest(double idleSeconds) const { return Wait(POLLIN, idleSeconds); }

  // Bytes already moved into `buffer` no longer show up in poll, so they have to be counted first.
  bool is_readable() const override { return next < end || Wait(POLLIN, ioSeconds); }
  bool is_writable() const override { return Wait(POLLOUT, ioSeconds); }

  // Refills only once the buffer is used up: if recv brings 100 bytes and the parser asks for one
  // at a time, 99 of those reads need no system call. Returns -1 on a time-out or error and 0 when
  // the client has closed.
  ssize_t read(char* ptr, size_t size) override {
    if (next == end) {
      if (!Wait(POLLIN, ioSeconds)) return -1;
      const ssize_t n = RetryOnSignal([&] { return recv(fd, buffer, sizeof buffer, 0); });
      if (n <= 0) return n;
      next = 0;
      end = static_cast<size_t>(n);
    }
    const size_t n = std::min(size, end - next);
    std::memcpy(ptr, buffer + next, n);
    next += n;
    return static_cast<ssize_t>(n);
  }

  ssize_t write(const char* ptr, size_t size) override {
    if (!Wait(POLLOUT, ioSeconds)) return -1;
    // Without MSG_NOSIGNAL, writing to a client that has gone would raise SIGPIPE and by default
    // end the process. The count returned may be less than `size`.
    return RetryOnSignal([&] { return send(fd, ptr, size, MSG_NOSIGNAL); });
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override { AddressOf(fd, true, ip, port); }
  void get_local_ip_and_port(std::string& ip, int& port) const override { AddressOf(fd, false, ip, port); }
  socket_t socket() const override { return fd; }

 private:
  bool Wait(short events, double seconds) const {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // The shorter limit wins: with 30 s left and a 5 s time-out the wait is 5000 ms, with 3 s left
    // it is 3000 ms. A passed deadline must return here, because poll takes a negative time-out as
    // "wait forever".
    const int ms = static_cast<int>(std::min<double>(static_cast<double>(left), seconds * 1000));
    if (ms <= 0) return false;
    pollfd p{fd, events, 0};
    // A hang-up or socket error also counts as ready; the recv or send that follows reports it.
    return RetryOnSignal([&] { return poll(&p, 1, ms); }) > 0;
  }

  int fd;
  double ioSeconds;
  Clock::time_point deadline;
  char buffer[4096];
  size_t next = 0;
  size_t end = 0;
};

// A fixed set of workers with a bounded queue of waiting connections. A connection that would
// take the count of connections being answered or waiting beyond workers + maxWaiting is turned
// away at once on the accepting thread (a 503 without reading).
class BoundedPool : public httplib::TaskQueue {
 public:
  // At least one worker is made, even for 0. With 8 workers and 32 waiting places the capacity is
  // 40, and the 41st connection is turned away. The threads start in the body because they use
  // members declared after `threads`.
  BoundedPool(size_t workers, size_t maxWaiting) : capacity(std::max<size_t>(workers, 1) + maxWaiting) {
    for (size_t i = 0; i < std::max<size_t>(workers, 1); ++i) threads.emplace_back([this] { Work(); });
  }

  void enqueue(std::function<void()> fn) override {
    {
      std::lock_guard lock(mutex);
      if (inServer < capacity && !done) {
        ++inServer;
        jobs.push_back(std::move(fn));
        ready.notify_one();
        return;
      }
    }
    // The job runs right here and reaches process_and_close_socket, which sees the flag because it
    // is on the same thread. The flag is cleared again so that it marks this connection alone.
    t_turnAway = true;
    fn();
    t_turnAway = false;
  }

  void shutdown() override {
    {
      std::lock_guard lock(mutex);
      done = true;
    }
    ready.notify_all();
    for (auto& t : threads) t.join();
  }

 private:
  void Work() {
    for (;;) {
      std::function<void()> fn;
      {
        std::unique_lock lock(mutex);
        // After shutdown the workers still empty the queue before they leave, because a queued job
        // is what closes its socket.
        ready.wait(lock, [this] { return done || !jobs.empty(); });
        if (jobs.empty()) return;
        fn = std::move(jobs.front());
        jobs.pop_front();
      }
      // Runs without the lock so that other workers can take jobs. The connection leaves the count
      // only afterwards, so one being answered still uses up capacity.
      fn();
      std::lock_guard lock(mutex);
      --inServer;
    }
  }

  size_t capacity;
  size_t inServer = 0;  // connections being answered or waiting for a worker
  std::vector<std::thread> threads;
  std::deque<std::function<void()>> jobs;
  std::mutex mutex;
  std::condition_variable ready;
  bool done = false;
};

// The HTTP server with our own connection handling: one request per connection, bounded
// waits, and every live connection known so that Stop can end them all.
class HardenedServer : public httplib::Server {
 public:
  explicit HardenedServer(const StudioServer::Limits& l) : limits(l) {
    // The library calls this when it starts listening, and owns and deletes the pool it gets.
    new_task_queue = [this] { return new BoundedPool(limits.workers, limits.maxWaiting); };
    set_payload_max_length(limits.maxBodyBytes);
  }

  // Ends every live connection now, and every one accepted from now on.
  void EndConnections() {
    std::lock_guard lock(mutex);
    stopping = true;
    // Only shuts the sockets down, which wakes a worker waiting in poll. Closing stays with the
    // worker: a number closed here could be reused for another connection while the worker still
    // holds it.
    for (const int fd : live) ::shutdown(fd, SHUT_RDWR);
  }

 private:
  bool process_and_close_socket(socket_t sock) override {
    bool answered = false;
    if (t_turnAway) {
      TurnAway(sock);
    } else if (Track(sock)) {
      answered = Answer(sock);
      // Must come before the close below, or EndConnections could shut down an unrelated
      // descriptor that was given the same number.
      Untrack(sock);
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return answered;
  }

  bool Answer(int sock) {
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(limits.connectionSeconds));
    ConnectionStream stream(sock, limits.ioSeconds, deadline);
    // A silent client is held to the idle limit here, before the parser starts waiting with the
    // I/O time-out.
    if (!stream.WaitForRequest(limits.idleSeconds)) return false;
    bool closed = false;
    // The `true` asks the library to close after this answer, which keeps it to one request per
    // connection.
    return process_request(stream, true, closed, [](httplib::Request&) {});
  }

  static void TurnAway(int sock) {
    static constexpr char kBusy[] =
        "HTTP/1.1 503 Service Unavailable\r\nContent-Type: text/plain\r\nContent-Length: 12\r\n"
        "Connection: close\r\n\r\nserver busy\n";
    // The accepting thread must not block on a slow client, hence MSG_DONTWAIT. The size leaves
    // out the terminating zero; the body "server busy" plus its newline makes the 12 bytes
    // announced.
    send(sock, kBusy, sizeof kBusy - 1, MSG_DONTWAIT | MSG_NOSIGNAL);
  }

  bool Track(int sock) {
    std::lock_guard lock(mutex);
    // Checked under the same lock as the insertion, so a socket is either in `live` when
    // EndConnections walks it or refused here.
    if (stopping) return false;
    live.insert(sock);
    return true;
  }
  void Untrack(int sock) {
    std::lock_guard lock(mutex);
    live.erase(sock);
  }

  StudioServer::Limits limits;
  std::mutex mutex;
  std::set<int> live;
  bool stopping = false;
};

void Answer(const std::map<std::string, StudioServer::Handler>& routes, const httplib::Request& req,
            httplib::Response& res) {
  // Workers look routes up at the same time without a lock, which holds only while the map no
  // longer changes.
  const auto it = routes.find(req.path);
  const StudioServer::Reply reply =
      it == routes.end() ? StudioServer::Reply{404, "not found", "text/plain"} : it->second({req.path, req.body});
  res.status = reply.status;
  res.set_content(reply.body, reply.contentType);
}
}  // namespace

struct StudioServer::Impl {
  explicit Impl(const Limits& limits) : server(limits) {}
  HardenedServer server;
  std::thread thread;
  // Set when the accept loop returns, so Stop does not wait forever for a server that ended or
  // never got running.
  std::atomic<bool> finished{false};
};

StudioServer::StudioServer() : StudioServer(Limits{}) {}

StudioServer::StudioServer(Limits limits) : impl(std::make_unique<Impl>(limits)) {
  // The pattern takes every path and the exact lookup happens in Answer, so special characters in
  // a route's path are not read as a regular expression.
  impl->server.Get(".*", [this](const httplib::Request& req, httplib::Response& res) { Answer(getRoutes, req, res); });
  impl->server.Post(".*",
                    [this](const httplib::Request& req, httplib::Response& res) { Answer(postRoutes, req, res); });
}

StudioServer::~StudioServer() { Stop(); }

void StudioServer::Get(const std::string& path, Handler handler) { getRoutes[path] = std::move(handler); }
void StudioServer::Post(const std::string& path, Handler handler) { postRoutes[path] = std::move(handler); }

void StudioServer::Bind(int port) {
  if (boundPort > 0) throw std::runtime_error("the studio server is already bound");
  const char* host = "127.0.0.1";
  if (port == 0) {
    boundPort = impl->server.bind_to_any_port(host);
  } else {
    boundPort = impl->server.bind_to_port(host, port) ? port : -1;
  }
  if (boundPort <= 0) {
    // Back to the unbound state, so Bind can be tried again and Stop has nothing to do.
    boundPort = 0;
    throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port));
  }
}

void StudioServer::Serve() {
  if (boundPort <= 0) throw std::runtime_error("the studio server is not bound");
  if (impl->thread.joinable()) return;
  impl->thread = std::thread([this] {
    impl->server.listen_after_bind();
    impl->finished = true;
  });
}

void StudioServer::Stop() {
  if (boundPort <= 0) return;
  Serve();  // a bound socket is only released by a running server
  // stop() only acts on a server that has begun listening; that takes a moment after Serve.
  while (!impl->server.is_running() && !impl->finished) std::this_thread::yield();
  impl->server.EndConnections();
  impl->server.stop();
  // The accept loop returns only after the pool has joined its workers. With their connections
  // already ended, they need not wait out their time-outs, though a handler that is running still
  // finishes first.
  impl->thread.join();
  boundPort = 0;
}

std::string StudioServer::baseAddress() const { return "http://127.0.0.1:" + std::to_string(boundPort); }

// Checks the opened descriptor rather than the path, so the file examined is the one read. Reading
// up to `maxBytes` + 1 reveals growth after the check: with a limit of 1048576, getting 1048577
// bytes means too large.
StudioServer::Reply StudioServer::FileReply(const std::string& path, const std::string& contentType, size_t maxBytes) {
  // Non-blocking: opening a pipe with no writer must not hang the worker.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return {500, "the file cannot be read", "text/plain"};
  const std::string tooLarge = "the file is larger than " + std::to_string(maxBytes) + " bytes";
  Reply reply{500, "", "text/plain"};
  struct stat st {};
  std::optional<std::string> bytes;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    reply.body = "not a regular file";
  } else if (static_cast<uint64_t>(st.st_size) > maxBytes) {
    reply.body = tooLarge;
  } else if (!(bytes = ReadUpTo(fd, maxBytes + 1))) {
    reply.body = "the file cannot be read";
  } else if (bytes->size() > maxBytes) {  // it grew since it was looked at
    reply.body = tooLarge;
  } else {
    reply = {200, std::move(*bytes), contentType};
  }
  ::close(fd);
  return reply;
}
