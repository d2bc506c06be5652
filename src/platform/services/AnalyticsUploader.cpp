/*
 * Runs a cycle from the per-frame Update: Send posts the oldest unsent events, and Finished either
 * marks them sent or sets a longer wait. A nonzero `request` blocks the next Send until Finished
 * clears it, so batches never overlap.
 */
#include "platform/services/AnalyticsUploader.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/AnalyticsBatch.h"
#include "platform/storage/AnalyticsEventTable.h"

AnalyticsUploader::AnalyticsUploader(AnalyticsEventTable& t, Options options) : table(t), opts(std::move(options)) {}

// The pending callback captures `this`, so the request is cancelled before the members go away.
AnalyticsUploader::~AnalyticsUploader() { HttpClient::Cancel(request); }

void AnalyticsUploader::Update() {
  if (request != 0 || Time::realtimeSinceStartup < nextAttemptAt) return;
  Send();
}

void AnalyticsUploader::Send() {
  auto events = table.ReadUnsent(opts.batchSize);
  // `nextAttemptAt` is left in the past here, so the table is asked again next frame and a new
  // event need not wait out an interval.
  if (events.empty()) return;
  std::vector<int64_t> seqs;
  seqs.reserve(events.size());
  // The numbers are copied before the events are moved into the batch. Finished marks just these,
  // whatever has been queued in the meantime.
  for (const auto& e : events) seqs.push_back(e.seq);
  const std::string body = AnalyticsBatch::Of(table.installId(), std::move(events)).ToJson();
  HttpClient::Options o;
  o.stallSeconds = opts.timeoutSeconds;  // an upload that stops moving for this long has failed
  o.connectTimeoutSeconds = std::min(opts.timeoutSeconds, 5.0);
  o.maxRedirects = 0;  // a moved collector is a failed upload, not a reason to post elsewhere
  request = HttpClient::Post(
      opts.url, body, "application/json",
      [this, seqs = std::move(seqs)](const HttpClient::Response& r) { Finished(r, seqs); }, o);
}

void AnalyticsUploader::Finished(const HttpClient::Response& r, const std::vector<int64_t>& seqs) {
  request = 0;
  const double now = Time::realtimeSinceStartup;
  if (r.status >= 200 && r.status < 300) {
    table.MarkSent(seqs);
    if (failedInARow > 0) Log::Info("Analytics upload works again; " + std::to_string(seqs.size()) + " events sent");
    failedInARow = 0;
    // A full batch suggests more are waiting; otherwise let the next events gather.
    nextAttemptAt = seqs.size() >= opts.batchSize ? now : now + opts.batchIntervalSeconds;
    return;
  }
  // The count is read before it is raised, so the defaults give waits of 5, 10, 20, 40, 80 and 160
  // seconds, then 300 instead of 320.
  const double wait = std::min(opts.maxRetrySeconds, opts.firstRetrySeconds * std::pow(2.0, failedInARow));
  // Only the first failure in a row is logged, which keeps a long outage from filling the log.
  if (failedInARow == 0) {
    const std::string why = r.error.empty() ? "HTTP " + std::to_string(r.status) : r.error;
    Log::Warning("Analytics upload failed (" + why + "); the events stay queued and are sent again later");
  }
  ++failedInARow;
  nextAttemptAt = now + wait;
}
