#pragma once
// Hands the queued analytics events to the studio's collector: batches of the oldest unsent
// events, posted as JSON through HttpClient (off the main thread), one batch at a time. A batch
// counts as delivered only on a 2xx answer; then its events are marked sent in the next
// end-of-frame transaction. Any other answer, a time-out or no connection leaves them queued,
// and the next try waits longer each time (exponential back-off up to a ceiling). Timing uses
// the engine's real-time clock, which headless runs drive virtually.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/services/HttpClient.h"

class AnalyticsEventTable;

class AnalyticsUploader {
 public:
  struct Options {
    std::string url;
    size_t batchSize = 100;
    double batchIntervalSeconds = 2;  // events of a few seconds travel together
    double firstRetrySeconds = 5;
    double maxRetrySeconds = 300;
    double timeoutSeconds = 15;
  };

  AnalyticsUploader(AnalyticsEventTable& table, Options options);
  ~AnalyticsUploader();
  AnalyticsUploader(const AnalyticsUploader&) = delete;
  AnalyticsUploader& operator=(const AnalyticsUploader&) = delete;

  // Once a frame on the main thread: starts the next batch when one is due.
  void Update();
  // Makes the next batch due at once (a failure still sets the wait after it).
  void SendNow() { nextAttemptAt = 0; }

  bool inFlight() const { return request != 0; }
  int failures() const { return failedInARow; }
  double nextAttempt() const { return nextAttemptAt; }

 private:
  void Send();
  void Finished(const HttpClient::Response& response, const std::vector<int64_t>& seqs);

  AnalyticsEventTable& table;
  Options opts;
  HttpClient::RequestId request = 0;
  double nextAttemptAt = 0;
  int failedInARow = 0;
};
