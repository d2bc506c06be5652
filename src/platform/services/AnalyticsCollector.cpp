/*
 * Each posted body is parsed, stored and answered in that order, and the first step that fails
 * decides the status of the reply.
 */
#include "platform/services/AnalyticsCollector.h"

#include <nlohmann/json.hpp>

#include "platform/services/AnalyticsBatch.h"

void AnalyticsCollector::AddRoutes(StudioServer& server) {
  server.Post(kPath, [this](const StudioServer::Request& req) { return Receive(req.body); });
}

StudioServer::Reply AnalyticsCollector::Receive(const std::string& body) {
  std::string error;
  const auto batch = AnalyticsBatch::FromJson(body, error);
  // The parser's message becomes the reply text, for example "event 3 is malformed".
  if (!batch) return {400, error, "text/plain"};
  const auto stored = archive.Store(batch->install, batch->id, batch->events);
  if (!stored) return {500, "the analytics database refused the batch", "text/plain"};
  // The batch id is echoed beside the archive's own counts of new and repeated events.
  const nlohmann::json answer = {{"batch", batch->id}, {"stored", stored->stored}, {"duplicates", stored->duplicates}};
  return {200, answer.dump(), "application/json"};
}
