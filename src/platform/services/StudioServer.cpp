/*
 * Runs a small HTTP/1.1 server on the loopback address, one request per connection. A single
 * reading thread accepts clients, feeds their bytes to a request reader and enforces the time and
 * memory limits; a complete request moves through a queue to a worker, which runs the handler,
 * sends the reply and closes the socket. Each connection belongs to one thread at a time, so only
 * the queue, the counts and the stop flag are shared. Routes are registered first, then Bind,
 * Serve and Stop follow in that order.
 */
#include "platform/services/StudioServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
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
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/services/HttpRequestReader.h"

namespace {
using Clock = std::chrono::steady_clock;

constexpr double kDrainSeconds = 1;  // how long a refused client may go on sending
constexpr size_t kSmallRequestBytes = 64 << 10;
constexpr size_t kSmallReserveBytes = 4 << 20;

Clock::duration Seconds(double s) {
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s));
}

// Repeats a system call that a signal interrupted. It relies on the call returning a negative
// value with errno set on failure; any other error goes back to the caller with errno intact.
template <class Call>
auto RetryOnSignal(Call call) {
  decltype(call()) r;
  do r = call();
  while (r < 0 && errno == EINTR);
  return r;
}

// An unlisted code still gets a non-empty phrase, so the status line keeps its shape.
const char* Reason(int status) {
  switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 411: return "Length Required";
    case 413: return "Content Too Large";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 503: return "Service Unavailable";
    default: return "Status";
  }
}

// Content-Length counts the body's bytes, and "Connection: close" tells the client that no second
// request is read from this socket.
std::string ResponseText(const StudioServer::Reply& reply) {
  std::string text = "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) +
                     "\r\nContent-Type: " + reply.contentType + "\r\nContent-Length: " +
                     std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n";
  return text + reply.body;
}

std::string RefusalText(int status) {
  const char* why = status == 503 ? "server busy" : Reason(status);
  return ResponseText({status, std::string(why) + "\n", "text/plain"});
}

// The peer's IPv4 address as text. Any other outcome gives the empty string, so all such clients
// share one entry in the per-address count.
std::string PeerAddress(int fd) {
  sockaddr_storage addr{};
  socklen_t len = sizeof addr;
  if (getpeername(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0 || addr.ss_family != AF_INET) return "";
  char text[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(&addr)->sin_addr, text, sizeof text);
  return text;
}

// Writes all of `text` to a non-blocking socket, each wait at most `ioSeconds` and none past
// `deadline`; false when the client did not take it in time.
bool SendAll(int fd, const std::string& text, double ioSeconds, Clock::time_point deadline) {
  size_t sent = 0;
  while (sent < text.size()) {
    // Recomputed before each wait, so a client that takes a few bytes at a time cannot stretch the
    // total past the deadline. With ioSeconds 10 and 3 seconds left, the wait is at most 3000 ms;
    // once the deadline has passed, the value is zero or below and the send gives up.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    const int ms = static_cast<int>(std::min<double>(static_cast<double>(left), ioSeconds * 1000));
    pollfd p{fd, POLLOUT, 0};
    if (ms <= 0 || RetryOnSignal([&] { return poll(&p, 1, ms); }) <= 0) return false;
    // MSG_NOSIGNAL makes a vanished client an error return here; without it SIGPIPE would by
    // default end the process.
    const ssize_t n = RetryOnSignal([&] { return send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL); });
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
    if (n > 0) sent += static_cast<size_t>(n);
  }
  return true;
}

// Up to `limit` bytes of an open file; nothing on a read error.
std::optional<std::string> ReadUpTo(int fd, size_t limit) {
  std::string bytes(limit, '\0');
  size_t got = 0;
  while (got < limit) {
    const ssize_t n = RetryOnSignal([&] { return ::read(fd, bytes.data() + got, limit - got); });
    if (n < 0) return std::nullopt;
    // End of file before the limit is no error: the string is cut to what was read.
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

// One client connection from its acceptance until it is closed.
struct Connection {
  // The struct has no destructor that closes the socket, so whoever holds it must call Release.
  // The member opened is declared before lastByte because lastByte is initialised from it.
  Connection(int socket, std::string from, const StudioServer::Limits& limits)
      : fd(socket), address(std::move(from)), opened(Clock::now()), lastByte(opened),
        reader(limits.maxHeaderBytes, limits.maxBodyBytes) {}
  // -1 once the socket is closed or handed to a worker; such an entry is skipped until Expire
  // removes it.
  int fd;
  std::string address;
  Clock::time_point opened;
  Clock::time_point lastByte;
  bool heardFrom = false;
  bool draining = false;  // answered already; what still comes is read and dropped
  Clock::time_point drainUntil;
  size_t held = 0;  // request bytes counted against the server's budget
  HttpRequestReader reader;
};
}  // namespace

// The reading thread, the workers and the counts they share.
struct StudioServer::Impl {
  Impl(const Limits& l, const StudioServer& s) : limits(l), owner(s) {}

  void Start() {
    if (pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("cannot start the studio server");
    reader = std::thread([this] { ReadLoop(); });
    for (size_t i = 0; i < std::max<size_t>(limits.workers, 1); ++i) workers.emplace_back([this] { Work(); });
  }

  // The order matters: the flag goes up first, then both kinds of thread are woken and joined, and
  // only then are the descriptors they use closed. A handler already running is not interrupted,
  // so this waits for it to return.
  void Stop() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
      // Makes a worker blocked in SendAll fail at once instead of waiting out its time limit. The
      // mutex keeps these descriptors valid, since a worker takes its own out of the set under the
      // same mutex before closing it.
      for (const int fd : answering) ::shutdown(fd, SHUT_RDWR);
    }
    ready.notify_all();
    if (wake[1] >= 0) (void)!::write(wake[1], "x", 1);
    if (reader.joinable()) reader.join();
    for (auto& t : workers) t.join();
    workers.clear();
    for (int& fd : wake) {
      if (fd >= 0) ::close(fd);
      fd = -1;
    }
    if (listenFd >= 0) ::close(listenFd);
    listenFd = -1;
  }

  // --- the reading thread -------------------------------------------------------------
  void ReadLoop() {
    std::vector<pollfd> fds;
    while (!stopped()) {
      // With no events asked for, a pending connection does not wake poll, which would otherwise
      // return at once throughout the pause.
      const short acceptable = Clock::now() < acceptPausedUntil ? 0 : POLLIN;
      fds.assign({pollfd{wake[0], POLLIN, 0}, pollfd{listenFd, acceptable, 0}});
      for (const auto& c : reading) fds.push_back({c->fd, POLLIN, 0});
      // The 50 ms timeout lets Expire run even when no socket has anything to say.
      if (RetryOnSignal([&] { return poll(fds.data(), fds.size(), 50); }) < 0) break;
      if (fds[1].revents & POLLIN) AcceptAll();
      // Entry i of fds matches reading[i - 2] because the first two are the wake pipe and the
      // listener. Nothing may erase from the list inside this loop: AcceptAll only appends, and
      // closed or dispatched entries stay in place until Expire.
      for (size_t i = 2; i < fds.size(); ++i)
        if (fds[i].revents) ReadFrom(*reading[i - 2]);
      Expire();
    }
    for (auto& c : reading) Release(*c);
    reading.clear();
  }

  bool stopped() {
    std::lock_guard lock(mutex);
    return stopping;
  }

  void AcceptAll() {
    for (;;) {
      // Takes connections until accept fails, normally because the backlog is empty. The listener
      // is non-blocking, so that last call returns instead of stalling the other clients.
      const int fd = RetryOnSignal([&] { return accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC); });
      // Out of file descriptors: the waiting connections stay in the backlog a moment rather
      // than wake this thread again at once.
      if (fd < 0 && (errno == EMFILE || errno == ENFILE)) acceptPausedUntil = Clock::now() + Seconds(0.1);
      if (fd < 0) return;
      std::string address = PeerAddress(fd);
      if (!Admit(address)) {
        const std::string busy = RefusalText(503);
        // A single attempt that never waits for the client. The connection was not counted by
        // Admit, so it is closed directly and not through Release.
        send(fd, busy.data(), busy.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        ::close(fd);
        continue;
      }
      reading.push_back(std::make_unique<Connection>(fd, std::move(address), limits));
    }
  }

  bool Admit(const std::string& address) {
    std::lock_guard lock(mutex);
    // The lookup creates an entry for a new address; a refusal removes it again if its count is
    // zero, so turned-away clients do not make the map grow. A connectionsPerAddress of 0 means no
    // limit per address.
    size_t& fromThere = perAddress[address];
    if (open >= limits.maxConnections || (limits.connectionsPerAddress > 0 && fromThere >= limits.connectionsPerAddress)) {
      if (fromThere == 0) perAddress.erase(address);
      return false;
    }
    ++open;
    ++fromThere;
    return true;
  }

  void ReadFrom(Connection& c) {
    char buffer[16384];
    const ssize_t n = RetryOnSignal([&] { return recv(c.fd, buffer, sizeof buffer, 0); });
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    // Zero means the client ended its side before the request was complete, so there is nobody to
    // answer.
    if (n <= 0) return Close(c);
    if (c.draining) return;
    c.heardFrom = true;
    c.lastByte = Clock::now();
    // Room is made before the reader takes the bytes. The chunk's size serves as the estimate, and
    // Hold then records what the reader really keeps.
    if (!MakeRoom(c, static_cast<size_t>(n))) return Refuse(c, 503);
    const auto state = c.reader.Feed(buffer, static_cast<size_t>(n));
    Hold(c, c.reader.held());
    if (state == HttpRequestReader::State::Failed) return Refuse(c, c.reader.failure());
    if (state == HttpRequestReader::State::Done) return Dispatch(c);
    // Reached only while the request is incomplete, so a client that waits for permission to send
    // its body gets it before the body is due.
    if (c.reader.TakeContinue()) {
      static constexpr char kContinue[] = "HTTP/1.1 100 Continue\r\n\r\n";
      send(c.fd, kContinue, sizeof kContinue - 1, MSG_DONTWAIT | MSG_NOSIGNAL);
    }
  }

  // Frees room for `bytes` more of `c` when all connections together would hold too much, by
  // turning away the connections holding most; false when `c` is itself the one holding most.
  // So a few clients sending large bodies can never keep the small requests of others out.
  bool MakeRoom(Connection& c, size_t bytes) {
    // Small requests have a reserve of their own beyond the budget: the large ones being
    // answered, which cannot be turned away, never shut them out.
    const bool small = c.held + bytes <= kSmallRequestBytes;
    // Small means at most 65536 bytes including this chunk: 60000 held plus 5536 still draws on
    // the reserve, one byte more does not. Each pass sets one connection's held bytes to zero and
    // marks it draining, so it cannot be picked twice and the loop ends.
    while (held + bytes > limits.maxHeldBytes + (small ? kSmallReserveBytes : 0)) {
      Connection* largest = &c;
      // Only a strictly larger holder is chosen, so on a tie the connection asking for room is the
      // one refused.
      for (auto& other : reading)
        if (other->fd >= 0 && !other->draining && other->held > largest->held) largest = other.get();
      if (largest == &c) return false;
      Refuse(*largest, 503);
    }
    return true;
  }

  // Counts `bytes` as what `c` holds now.
  void Hold(Connection& c, size_t bytes) {
    // Adds before subtracting because workers change the total too: between the two steps another
    // thread may see it too high, but never wrapped below zero.
    held += bytes;
    held -= c.held;
    c.held = bytes;
  }

  // Answers `status` and drops whatever the client still sends for a moment, so that the answer
  // reaches it rather than a reset.
  void Refuse(Connection& c, int status) {
    Hold(c, 0);
    const std::string text = RefusalText(status);
    send(c.fd, text.data(), text.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    ::shutdown(c.fd, SHUT_WR);
    c.draining = true;
    // Draining ends after a second, or sooner if the connection's whole allowance runs out first.
    c.drainUntil = std::min(Clock::now() + Seconds(kDrainSeconds), c.opened + Seconds(limits.connectionSeconds));
  }

  // The tests run from the most general to the most specific. A draining connection has only its
  // own end time; a client that never sent a byte is closed without an answer, while one that
  // stalled partway gets 408. The header limit counts from the opening, so trickled bytes do not
  // extend it, whereas the body limit restarts with every chunk.
  void Expire() {
    const auto now = Clock::now();
    for (auto& c : reading) {
      if (c->fd < 0) continue;
      if (c->draining) {
        if (now >= c->drainUntil) Close(*c);
      } else if (now - c->opened >= Seconds(limits.connectionSeconds)) {
        Close(*c);
      } else if (!c->heardFrom && now - c->opened >= Seconds(limits.idleSeconds)) {
        Close(*c);
      } else if (c->reader.state() == HttpRequestReader::State::Head && now - c->opened >= Seconds(limits.headerSeconds)) {
        Refuse(*c, 408);
      } else if (c->reader.state() == HttpRequestReader::State::Body && now - c->lastByte >= Seconds(limits.ioSeconds)) {
        Refuse(*c, 408);
      }
    }
    std::erase_if(reading, [](const auto& c) { return c->fd < 0; });
  }

  // Closes a connection still on the reading thread; it is dropped from the list after this round.
  void Close(Connection& c) {
    Release(c);
    c.fd = -1;
  }

  // Gives back everything Admit and Hold counted, once: a descriptor of -1 returns early. It locks
  // the mutex, so the caller must not hold it.
  void Release(Connection& c) {
    if (c.fd < 0) return;
    Hold(c, 0);
    ::close(c.fd);
    std::lock_guard lock(mutex);
    --open;
    if (--perAddress[c.address] == 0) perAddress.erase(c.address);
  }

  // A complete request goes to a worker, or is turned away when too many wait already.
  void Dispatch(Connection& c) {
    {
      std::lock_guard lock(mutex);
      // Counts requests in progress as well as queued ones. With 4 workers and maxWaiting 16, the
      // twentieth is taken and the next gets 503. Zero workers counts as one, matching Start.
      if (inWorkers < std::max<size_t>(limits.workers, 1) + limits.maxWaiting) {
        ++inWorkers;
        auto it = std::find_if(reading.begin(), reading.end(), [&](const auto& p) { return p.get() == &c; });
        // The connection moves into a new object and the old one stays behind as an empty shell,
        // because ReadLoop is still indexing the list. Clearing the shell's descriptor and count
        // keeps the socket from being closed twice and the bytes from being subtracted twice.
        auto moved = std::make_unique<Connection>(std::move(**it));
        (*it)->fd = -1;  // now the worker's
        (*it)->held = 0;
        answering.insert(moved->fd);
        jobs.push_back(std::move(moved));
        ready.notify_one();
        return;
      }
    }
    Refuse(c, 503);
  }

  // --- the workers ----------------------------------------------------------------------
  void Work() {
    for (;;) {
      std::unique_ptr<Connection> c;
      {
        std::unique_lock lock(mutex);
        ready.wait(lock, [this] { return stopping || !jobs.empty(); });
        // Workers leave only when the queue is empty, so after a stop the waiting connections are
        // still taken, and closed without being routed.
        if (stopping && jobs.empty()) return;
        c = std::move(jobs.front());
        jobs.pop_front();
      }
      Answer(*c);
      {
        std::lock_guard lock(mutex);
        --inWorkers;
        // Must come before Release closes the socket: the system may reuse the number at once, and
        // Stop would then shut down somebody else's descriptor.
        answering.erase(c->fd);
      }
      Release(*c);
    }
  }

  void Answer(Connection& c) {
    Reply reply;
    if (!stopped()) {
      try {
        // Runs on several workers at once, so handlers that share data must guard it themselves.
        // An exception derived from std::exception becomes a 500 and the worker lives on.
        reply = owner.Route(c.reader.method(), c.reader.path(), c.reader.body());
      } catch (const std::exception& e) {
        reply = {500, std::string("the server failed: ") + e.what(), "text/plain"};
      }
    }
    // The request stops counting against the budget before the reply goes out, so a slow receiver
    // does not hold up room for others.
    Hold(c, 0);
    if (!stopped()) SendAll(c.fd, ResponseText(reply), limits.ioSeconds, c.opened + Seconds(limits.connectionSeconds));
    ::shutdown(c.fd, SHUT_RDWR);
  }

  Limits limits;
  const StudioServer& owner;
  int listenFd = -1;
  int wake[2] = {-1, -1};
  std::thread reader;
  std::vector<std::thread> workers;
  std::vector<std::unique_ptr<Connection>> reading;  // the reading thread's own
  Clock::time_point acceptPausedUntil;

  // Sum of the held counts of the connections; atomic because both the reading thread and the
  // workers change it without the mutex.
  std::atomic<size_t> held{0};
  // Guards the members below it.
  std::mutex mutex;
  std::condition_variable ready;
  bool stopping = false;
  std::deque<std::unique_ptr<Connection>> jobs;
  std::set<int> answering;
  size_t inWorkers = 0;  // requests being answered or waiting for a worker
  size_t open = 0;
  std::map<std::string, size_t> perAddress;
};

StudioServer::StudioServer() : StudioServer(Limits{}) {}

StudioServer::StudioServer(Limits limits) : impl(std::make_unique<Impl>(limits, *this)) {}

StudioServer::~StudioServer() { Stop(); }

// Registering a path again replaces its handler. The maps are read by the workers without a lock,
// so routes must be in place before Serve.
void StudioServer::Get(const std::string& path, Handler handler) { getRoutes[path] = std::move(handler); }
void StudioServer::Post(const std::string& path, Handler handler) { postRoutes[path] = std::move(handler); }

StudioServer::Reply StudioServer::Route(const std::string& method, const std::string& path,
                                        const std::string& body) const {
  // An unsupported method gives 405 for any path; a path known only under the other method gives
  // 404.
  const auto* routes = method == "GET" ? &getRoutes : method == "POST" ? &postRoutes : nullptr;
  if (!routes) return {405, "method not allowed", "text/plain"};
  const auto it = routes->find(path);
  if (it == routes->end()) return {404, "not found", "text/plain"};
  return it->second({path, body});
}

void StudioServer::Bind(int port) {
  if (boundPort > 0) throw std::runtime_error("the studio server is already bound");
  const std::string failure = "cannot listen on 127.0.0.1:" + std::to_string(port);
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error(failure);
  const int yes = 1;
  // Lets a restarted server bind again while old connections on the port are still in TIME_WAIT.
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  // Loopback only: clients on other machines cannot connect directly.
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 1024) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    ::close(fd);
    throw std::runtime_error(failure);
  }
  impl->listenFd = fd;
  // Read back from the socket because port 0 lets the system choose one.
  boundPort = ntohs(addr.sin_port);
}

void StudioServer::Serve() {
  if (boundPort <= 0) throw std::runtime_error("the studio server is not bound");
  // A second call while serving does nothing.
  if (impl->reader.joinable()) return;
  impl->Start();
}

void StudioServer::Stop() {
  // Without a bound port there is nothing to undo, which also makes repeated calls and the
  // destructor harmless.
  if (boundPort <= 0) return;
  impl->Stop();
  boundPort = 0;
}

std::string StudioServer::baseAddress() const { return "http://127.0.0.1:" + std::to_string(boundPort); }

StudioServer::Reply StudioServer::FileReply(const std::string& path, const std::string& contentType, size_t maxBytes) {
  // "/srv/a.json" splits into "/srv" and "a.json"; a bare "a.json" is looked up in the current
  // folder. A path ending in a slash leaves an empty name, which is refused.
  const std::filesystem::path p(path);
  const std::string folder = p.has_parent_path() ? p.parent_path().string() : ".";
  return FileReply(folder, p.filename().string(), contentType, maxBytes);
}

StudioServer::Reply StudioServer::FileReply(const std::string& folder, const std::string& name,
                                            const std::string& contentType, size_t maxBytes) {
  // The name must be a single component, so that the open below cannot leave the folder.
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
    return {500, "the file cannot be read", "text/plain"};
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return {500, "the file cannot be read", "text/plain"};
  // Non-blocking: opening a pipe with no writer must not hang the worker. Not through a link:
  // a link could lead anywhere on the machine.
  const int fd = ::openat(dir, name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
  // Saved now because closing the folder may overwrite errno.
  const int openError = errno;
  ::close(dir);
  if (fd < 0) return {500, openError == ELOOP ? "a link is not served" : "the file cannot be read", "text/plain"};
  const std::string tooLarge = "the file is larger than " + std::to_string(maxBytes) + " bytes";
  Reply reply{500, "", "text/plain"};
  struct stat st {};
  std::optional<std::string> bytes;
  // Checked on the open descriptor rather than the path, so the file examined is the one that is
  // read.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    reply.body = "not a regular file";
  } else if (static_cast<uint64_t>(st.st_size) > maxBytes) {
    reply.body = tooLarge;
  } else if (!(bytes = ReadUpTo(fd, maxBytes + 1))) {
    // One byte beyond the limit is asked for, to tell a full file from an oversized one: with a
    // limit of 10, reading 11 bytes proves it too large.
    reply.body = "the file cannot be read";
  } else if (bytes->size() > maxBytes) {  // it grew since it was looked at
    reply.body = tooLarge;
  } else {
    reply = {200, std::move(*bytes), contentType};
  }
  ::close(fd);
  return reply;
}
