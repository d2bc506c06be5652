#pragma once
// The analytics collector of the studio server: takes the game's event batches (POST of an
// AnalyticsBatch to kPath) into an AnalyticsArchive. The answer is 200 with what was new and
// what it already had ({"batch":…,"stored":N,"duplicates":M}), 400 for a malformed batch and
// 500 when the database refused it, in which case nothing of the batch is kept and the game
// sends it again later.
#include <string>

#include "platform/services/StudioServer.h"
#include "platform/storage/AnalyticsArchive.h"

class AnalyticsCollector {
 public:
  static constexpr const char* kPath = "/analytics/events";
  static constexpr const char* kDatabaseName = "analytics.db";

  // Opens or creates the database; throws std::runtime_error naming it when it cannot.
  explicit AnalyticsCollector(const std::string& databasePath) : archive(databasePath) {}

  // Adds the collector's route; the collector must outlive the server's serving.
  void AddRoutes(StudioServer& server);
  StudioServer::Reply Receive(const std::string& body);

 private:
  AnalyticsArchive archive;
};
