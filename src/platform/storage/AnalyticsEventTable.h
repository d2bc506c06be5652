#pragma once
// The analytics events of this install, queued in the settings database (`analytics_events`)
// until a collector has them. Appending is a memory operation on the main thread; the rows are
// written in the settings' end-of-frame transaction, so a crash loses at most the frame in
// progress. Each row's id is the event's number in the install's sequence, and the install id
// is a random name kept in the same file: together they let a collector store a re-sent event
// once.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/storage/AnalyticsEvent.h"
#include "platform/storage/SettingsTableWriter.h"

class SettingsDatabase;

class AnalyticsEventTable : public SettingsTableWriter {
 public:
  explicit AnalyticsEventTable(SettingsDatabase& database);
  ~AnalyticsEventTable() override;
  AnalyticsEventTable(const AnalyticsEventTable&) = delete;
  AnalyticsEventTable& operator=(const AnalyticsEventTable&) = delete;

  void Append(AnalyticsEvent event) { pending.push_back(std::move(event)); }
  // Written events that are neither sent nor being marked sent, oldest first.
  std::vector<NumberedAnalyticsEvent> ReadUnsent(size_t limit);
  // Marks written events sent, in the next end-of-frame transaction.
  void MarkSent(const std::vector<int64_t>& seqs);
  // Events not yet sent, written or not.
  size_t queuedCount();
  const std::string& installId() const { return install; }

  void Attached(sqlite3* db) override;
  bool HasChanges() const override { return !pending.empty() || !marking.empty(); }
  bool Write(sqlite3* db) override;
  void Committed() override;
  void Detached() override;

 private:
  bool PrepareSchema(sqlite3* db);
  bool WriteEvents(sqlite3* db);
  bool WriteMarks(sqlite3* db);

  SettingsDatabase* database;
  sqlite3* handle = nullptr;
  bool ready = false;  // schema in place and install id read
  bool failureLogged = false;
  std::string install;
  std::vector<AnalyticsEvent> pending;
  size_t eventsWritten = 0;  // of `pending`, by the transaction in progress
  std::set<int64_t> marking;
  std::set<int64_t> marksWritten;
};
