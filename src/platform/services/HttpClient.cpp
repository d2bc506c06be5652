/*
 * Runs each HTTP transfer with libcurl on a detached worker thread and hands the outcome to the
 * main thread. One mutex-guarded registry holds a cancel flag for each request still awaiting its
 * completion, and a count of running workers. The worker blocks in the transfer, whose callbacks
 * collect the body and abort it on the size cap, a stall, the deadline or the cancel flag. It
 * queues the completion before counting itself out, so once no worker is left, nothing more will
 * be queued. Cancelling removes the id, and a queued completion whose id is gone does nothing.
 */
#include "platform/services/HttpClient.h"

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/core/MainThreadQueue.h"

namespace {
// Shared by the registry and the worker, so it outlives the registry entry that Cancel erases. The
// flag is atomic because the worker reads it without the registry's mutex.
struct Pending {
  std::atomic<bool> cancelled{false};
};

// What one transfer has received so far, for the write and progress callbacks.
struct Transfer {
  Pending& pending;
  std::string& body;
  size_t maxBytes;
  std::chrono::steady_clock::duration stallLimit;
  std::chrono::steady_clock::time_point deadline;
  std::chrono::steady_clock::time_point lastBytes = std::chrono::steady_clock::now();
  bool tooLarge = false;
  bool stalled = false;
  bool overdue = false;
};

std::chrono::steady_clock::duration Seconds(double s) {
  return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(s));
}

// %g drops trailing zeros: 30.0 reads "30" and 0.5 reads "0.5".
std::string SecondsText(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", s);
  return text;
}

struct Registry {
  std::mutex mutex;
  std::condition_variable idle;
  std::map<HttpClient::RequestId, std::shared_ptr<Pending>> pending;
  HttpClient::RequestId lastId = 0;
  size_t workers = 0;
};

Registry& Reg() {
  static Registry r;
  return r;
}

// libcurl's global set-up has to be finished before transfers run on several threads; call_once
// holds even when Start is called from more than one.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t Collect(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const size_t n = size * count;
  // The body never exceeds maxBytes, so the subtraction cannot wrap. With a cap of 100 and 90
  // bytes held, a piece of 10 is taken and one of 11 ends the transfer.
  if (n > t.maxBytes - t.body.size()) {
    t.tooLarge = true;
    return 0;  // a short count aborts the transfer
  }
  t.body.append(data, n);
  t.lastBytes = std::chrono::steady_clock::now();
  return n;
}

size_t Header(char*, size_t size, size_t count, void* user) {
  static_cast<Transfer*>(user)->lastBytes = std::chrono::steady_clock::now();
  return size * count;
}

// Called about once a second while the transfer runs; non-zero aborts it.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto& t = *static_cast<Transfer*>(user);
  const auto now = std::chrono::steady_clock::now();
  t.stalled = now - t.lastBytes > t.stallLimit;
  t.overdue = now > t.deadline;
  return t.pending.cancelled.load() || t.stalled || t.overdue ? 1 : 0;
}

// `body` is what a POST sends; null for a GET.
HttpClient::Response Perform(const std::string& url, const HttpClient::Options& o, Pending& p, const std::string* body,
                             const std::string& contentType) {
  HttpClient::Response r;
  CURL* curl = curl_easy_init();
  if (!curl) {
    r.error = "could not start a transfer";
    return r;
  }
  char errorText[CURL_ERROR_SIZE] = {};
  const double deadline = o.deadlineSeconds.value_or(HttpClient::kDefaultDeadlineSeconds);
  Transfer transfer{p, r.body, o.maxBytes.value_or(HttpClient::kDefaultMaxBytes), Seconds(o.stallSeconds),
                    std::chrono::steady_clock::now() + Seconds(deadline)};
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_slist* headers = nullptr;
  if (body) {
    headers = curl_slist_append(headers, ("Content-Type: " + contentType).c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // libcurl keeps only the pointer here, so the caller's string must outlive curl_easy_perform.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body->data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
  } else {
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  }
  // Keeps libcurl from using signals for its timeouts, which does not work reliably in a program
  // with several threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, o.maxRedirects);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(o.connectTimeoutSeconds * 1000));
  // The progress callback ends an overdue transfer; this catches one that it does not reach.
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(deadline * 1000) + 1000);
  // A declared length over the cap is refused before any of the body arrives.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.maxBytes));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, Header);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  const CURLcode code = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
  curl_easy_cleanup(curl);
  // The handle refers to this list without copying it, so the list is freed only after the handle.
  curl_slist_free_all(headers);
  // The callbacks' own flags come first, since curl reports those aborts only as a write error or
  // an aborted callback. A timeout before the deadline, such as a connect limit of 10 s within a
  // deadline of 30 s, falls through to curl's own text.
  if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    r.error = "the answer is larger than " + std::to_string(transfer.maxBytes) + " bytes";
  } else if (transfer.stalled) {
    r.error = "no data for " + SecondsText(o.stallSeconds) + " s";
  } else if (transfer.overdue ||
             (code == CURLE_OPERATION_TIMEDOUT && std::chrono::steady_clock::now() >= transfer.deadline)) {
    r.error = "not finished within " + SecondsText(deadline) + " s";
  } else if (code != CURLE_OK) {
    r.error = errorText[0] ? errorText : curl_easy_strerror(code);
  } else if (r.status >= 400) {
    r.error = "HTTP " + std::to_string(r.status);
  }
  r.ok = r.error.empty();
  return r;
}
}  // namespace

HttpClient::RequestId HttpClient::Start(const std::string& url, Upload upload, Completion done, Options options) {
  GlobalInit();
  // Both settings are read on the calling thread and before the request is registered, so a
  // ConfigError reaches the caller and leaves no entry or worker count behind.
  if (!options.maxBytes) options.maxBytes = ConfiguredMaxBytes();
  if (!options.deadlineSeconds) options.deadlineSeconds = ConfiguredDeadlineSeconds();
  Registry& reg = Reg();
  auto pending = std::make_shared<Pending>();
  RequestId id;
  {
    std::lock_guard lock(reg.mutex);
    id = ++reg.lastId;
    reg.pending[id] = pending;
    ++reg.workers;
  }
  const bool post = !upload.contentType.empty();
  std::thread([id, url, options, pending, post, upload = std::move(upload), done = std::move(done)]() mutable {
    Response response = Perform(url, options, *pending, post ? &upload.body : nullptr, upload.contentType);
    if (!pending->cancelled) {
      MainThreadQueue::Post([id, response = std::move(response), done = std::move(done)] {
        Registry& r = Reg();
        {
          std::lock_guard lock(r.mutex);
          if (r.pending.erase(id) == 0) return;  // cancelled after it was queued
        }
        // Called with the mutex released, as the completion may itself start or cancel a request
        // and the mutex is not recursive.
        done(response);
      });
    }
    Registry& r = Reg();
    std::lock_guard lock(r.mutex);
    --r.workers;
    r.idle.notify_all();
  }).detach();
  return id;
}

void HttpClient::Cancel(RequestId id) {
  Registry& reg = Reg();
  std::lock_guard lock(reg.mutex);
  const auto it = reg.pending.find(id);
  if (it == reg.pending.end()) return;
  it->second->cancelled = true;
  reg.pending.erase(it);
}

// Clearing the map also silences completions already in the main thread's queue. The wait releases
// the mutex so that workers can count themselves out; a running transfer notices the flag at its
// next progress call, so this can take about a second.
void HttpClient::CancelAll() {
  Registry& reg = Reg();
  std::unique_lock lock(reg.mutex);
  for (auto& [id, p] : reg.pending) p->cancelled = true;
  reg.pending.clear();
  reg.idle.wait(lock, [&reg] { return reg.workers == 0; });
}

bool HttpClient::WaitIdle(std::chrono::milliseconds limit) {
  Registry& reg = Reg();
  std::unique_lock lock(reg.mutex);
  return reg.idle.wait_for(lock, limit, [&reg] { return reg.workers == 0; });
}

size_t HttpClient::running() {
  Registry& reg = Reg();
  std::lock_guard lock(reg.mutex);
  return reg.workers;
}
