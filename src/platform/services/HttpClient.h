#pragma once
// HTTP GET and POST off the main thread. Each request runs on a worker thread; its completion is
// handed to the main thread (MainThreadQueue) and called there in a later frame. Redirects
// are followed, TLS peers and host names are verified, and only http and https are spoken.
// A server that does not connect in time, a transfer that stalls (no bytes for
// `stallSeconds`), one that has not finished by its overall deadline (a server dripping a
// byte now and then) or a body larger than the cap ends the request. A request that ends
// with a transport error or an HTTP status of 400 or more is a failure.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class HttpClient {
 public:
  struct Response {
    bool ok = false;    // transfer finished with a status below 400
    long status = 0;    // HTTP status, 0 when no answer came
    std::string body;   // the bytes received
    std::string error;  // what went wrong, empty when ok
  };
  struct Options {
    double connectTimeoutSeconds = 10;
    double stallSeconds = 30;
    // Unset: the build configuration's "downloads.maxBytes" (1 MiB when it has none).
    std::optional<size_t> maxBytes = std::nullopt;
    long maxRedirects = 5;
    // Seconds from the start by which the whole transfer must have finished. Unset: the build
    // configuration's "downloads.deadlineSeconds" (30 s when it has none).
    std::optional<double> deadlineSeconds = std::nullopt;
  };
  static constexpr size_t kDefaultMaxBytes = 1024 * 1024;
  static constexpr double kDefaultDeadlineSeconds = 30;
  using RequestId = uint64_t;  // 0 names no request
  using Completion = std::function<void(const Response&)>;

  // Starts a GET; `done` runs on the main thread unless the request is cancelled first.
  static RequestId Get(const std::string& url, Completion done, Options options);
  static RequestId Get(const std::string& url, Completion done) { return Get(url, std::move(done), Options{}); }
  // Starts a POST of `body`; `done` runs on the main thread as for Get.
  static RequestId Post(const std::string& url, std::string body, const std::string& contentType, Completion done,
                        Options options);
  // The completion will not run; the transfer is abandoned.
  static void Cancel(RequestId id);
  // Cancels every request and waits for the worker threads to end (engine shutdown).
  static void CancelAll();
  // Blocks until no worker is running, so that every completion is queued for the main
  // thread, or until `limit` passes; answers whether it went idle. For tests and tools.
  static bool WaitIdle(std::chrono::milliseconds limit = std::chrono::seconds(20));
  static size_t running();
  // The body size cap of the build configuration; throws ConfigError when it is not a
  // positive whole number of bytes.
  static size_t ConfiguredMaxBytes();
  // The overall deadline of the build configuration; throws ConfigError when it is not a
  // positive number of seconds.
  static double ConfiguredDeadlineSeconds();

 private:
  struct Upload {
    std::string body;
    std::string contentType;
  };
  static RequestId Start(const std::string& url, Upload upload, Completion done, Options options);
};
