#pragma once
// The analytics collector of the studio server: takes the game's event batches (POST of an
// AnalyticsBatch to kPath) into the studio's store. The answer is 200 with what was new and
// what it already had ({"batch":…,"stored":N,"duplicates":M}; a batch sent again is all
// duplicates), 400 for a malformed batch, 503 while the database cannot be reached and 500
// when it refused the batch; in those two cases nothing of the batch is kept and the game
// sends it again later.
#include <string>

#include "platform/services/StudioServer.h"
#include "platform/storage/StudioStore.h"

class AnalyticsCollector {
 public:
  static constexpr const char* kPath = "/analytics/events";
  // The SQLite file of a studio server's folder, when no database server is named.
  static constexpr const char* kDatabaseName = "analytics.db";

  // The store must outlive the collector.
  explicit AnalyticsCollector(StudioStore& store) : store(store) {}

  // Adds the collector's route; the collector must outlive the server's serving.
  void AddRoutes(StudioServer& server);
  StudioServer::Reply Receive(const std::string& body);

 private:
  StudioStore& store;
};
