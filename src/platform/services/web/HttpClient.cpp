// HttpClient in the browser: each request is a fetch() of the page, run by the browser
// between frames. Completions still reach the caller through the main-thread queue in a later
// frame. The caps, time-outs and error texts are the desktop client's; the browser follows
// redirects itself (its own limit applies) and checks TLS peers as it always does.
#include "platform/services/HttpClient.h"

#include <emscripten.h>

#include <cstdio>
#include <map>

#include "platform/core/MainThreadQueue.h"

namespace {
struct Request {
  HttpClient::Completion done;
  HttpClient::Options options;
  bool arrived = false;  // the answer is queued for the main thread
};

struct Registry {
  std::map<HttpClient::RequestId, Request> pending;
  HttpClient::RequestId lastId = 0;
};

Registry& Reg() {
  static Registry r;
  return r;
}

std::string SecondsText(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", s);
  return text;
}

// Empty when the address names a scheme the client speaks; otherwise why not.
std::string SchemeProblem(const std::string& url) {
  const size_t colon = url.find("://");
  if (colon == std::string::npos) return "URL using bad/illegal format or missing URL";
  const std::string scheme = url.substr(0, colon);
  if (scheme == "http" || scheme == "https") return {};
  return "Protocol \"" + scheme + "\" not supported";
}

// What went wrong, in the desktop client's words; `text` is the browser's for a transport error.
std::string ErrorText(int kind, long status, const std::string& text, const HttpClient::Options& o) {
  switch (kind) {
    case 0:
      return status >= 400 ? "HTTP " + std::to_string(status) : std::string{};
    case 1:
      return "the answer is larger than " + std::to_string(*o.maxBytes) + " bytes";
    case 2:
      return "no data for " + SecondsText(o.stallSeconds) + " s";
    case 5:
      return "not finished within " + SecondsText(*o.deadlineSeconds) + " s";
    case 3:
      return "Connection timed out after " + std::to_string(static_cast<long>(o.connectTimeoutSeconds * 1000)) +
             " milliseconds";
    default:
      return text.empty() ? "the transfer failed" : text;
  }
}
}  // namespace

// The transfer itself, in the page: `kind` of the answer 0 done, 1 too large, 2 stalled,
// 3 no connection in time, 4 transport error (text in the body), 5 not finished by the deadline.
// clang-format off
EM_JS(void, brimfold_fetch, (double id, const char* url, int post, const char* body, int bodyLength,
                             const char* contentType, double connectMs, double stallMs, double maxBytes,
                             double deadlineMs), {
  const requests = Module.brimfoldRequests || (Module.brimfoldRequests = new Map());
  const abort = new AbortController();
  const init = {method: post ? 'POST' : 'GET', signal: abort.signal, redirect: 'follow', cache: 'no-store'};
  if (post) {
    init.body = HEAPU8.slice(body, body + bodyLength);
    init.headers = {'Content-Type': UTF8ToString(contentType)};
  }
  let timer = 0;
  let kind = 4;
  const deadline = setTimeout(() => { kind = 5; abort.abort(); }, deadlineMs);
  const finish = (k, status, bytes, text) => {
    if (!requests.has(id)) return;
    requests.delete(id);
    clearTimeout(timer);
    clearTimeout(deadline);
    const data = bytes || new TextEncoder().encode(text || "");
    const ptr = _malloc(Math.max(data.length, 1));
    HEAPU8.set(data, ptr);
    _brimfold_http_done(id, k, status, ptr, data.length);
    _free(ptr);
  };
  const arm = (ms, k) => {
    clearTimeout(timer);
    timer = setTimeout(() => { kind = k; abort.abort(); }, ms);
  };
  requests.set(id, abort);
  arm(connectMs, 3);
  fetch(UTF8ToString(url), init).then(async (response) => {
    const declared = Number(response.headers.get('Content-Length'));
    if (declared > maxBytes) { kind = 1; abort.abort(); throw new Error('too large'); }
    const parts = [];
    let received = 0;
    if (response.body) {
      const reader = response.body.getReader();
      for (;;) {
        arm(stallMs, 2);
        const {done, value} = await reader.read();
        if (done) break;
        received += value.length;
        if (received > maxBytes) { kind = 1; abort.abort(); throw new Error('too large'); }
        parts.push(value);
      }
    }
    const all = new Uint8Array(received);
    let at = 0;
    for (const p of parts) { all.set(p, at); at += p.length; }
    finish(0, response.status, all);
  }).catch((e) => finish(kind, 0, null, kind === 4 ? String(e && e.message || e) : ""));
});

EM_JS(void, brimfold_fetch_abort, (double id), {
  const requests = Module.brimfoldRequests;
  const abort = requests && requests.get(id);
  if (!abort) return;
  requests.delete(id);
  abort.abort();
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void brimfold_http_done(double requestId, int kind, int status, const char* data,
                                                        int length) {
  const auto id = static_cast<HttpClient::RequestId>(requestId);
  const auto it = Reg().pending.find(id);
  if (it == Reg().pending.end() || it->second.arrived) return;
  it->second.arrived = true;
  HttpClient::Response r;
  r.status = status;
  std::string bytes(data, static_cast<size_t>(length));
  r.error = ErrorText(kind, r.status, kind == 0 ? std::string{} : bytes, it->second.options);
  if (kind == 0) r.body = std::move(bytes);
  r.ok = r.error.empty();
  MainThreadQueue::Post([id, r = std::move(r)] {
    auto& registry = Reg();
    const auto found = registry.pending.find(id);
    if (found == registry.pending.end()) return;  // cancelled after it arrived
    const HttpClient::Completion done = std::move(found->second.done);
    registry.pending.erase(found);
    done(r);
  });
}

HttpClient::RequestId HttpClient::Start(const std::string& url, Upload upload, Completion done, Options options) {
  if (!options.maxBytes) options.maxBytes = ConfiguredMaxBytes();
  if (!options.deadlineSeconds) options.deadlineSeconds = ConfiguredDeadlineSeconds();
  Registry& reg = Reg();
  const RequestId id = ++reg.lastId;
  reg.pending[id] = Request{std::move(done), options};
  if (const std::string problem = SchemeProblem(url); !problem.empty()) {
    // Answered in a later frame, as a failed transfer is on the desktop.
    brimfold_http_done(static_cast<double>(id), 4, 0, problem.data(), static_cast<int>(problem.size()));
    return id;
  }
  const bool post = !upload.contentType.empty();
  brimfold_fetch(static_cast<double>(id), url.c_str(), post ? 1 : 0, upload.body.data(),
                 static_cast<int>(upload.body.size()), upload.contentType.c_str(), options.connectTimeoutSeconds * 1000,
                 options.stallSeconds * 1000, static_cast<double>(*options.maxBytes), *options.deadlineSeconds * 1000);
  return id;
}

void HttpClient::Cancel(RequestId id) {
  if (Reg().pending.erase(id) > 0) brimfold_fetch_abort(static_cast<double>(id));
}

void HttpClient::CancelAll() {
  for (const auto& entry : Reg().pending) brimfold_fetch_abort(static_cast<double>(entry.first));
  Reg().pending.clear();
}

// A page cannot block while the browser fetches: idle is what it is now.
bool HttpClient::WaitIdle(std::chrono::milliseconds) { return running() == 0; }

size_t HttpClient::running() {
  // Requests whose answer is in but not yet handed over no longer run.
  size_t n = 0;
  for (const auto& entry : Reg().pending) n += entry.second.arrived ? 0 : 1;
  return n;
}
