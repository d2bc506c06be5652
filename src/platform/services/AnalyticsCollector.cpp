/*
 * Takes a posted body through the nesting check, the parser and the store, and answers with a
 * reply of its own at the first step that refuses it; the store is reached only with a fully
 * parsed batch.
 */
#include "platform/services/AnalyticsCollector.h"

#include <nlohmann/json.hpp>

#include "platform/services/AnalyticsBatch.h"
#include "platform/services/JsonNesting.h"
#include "platform/services/StoreReply.h"

void AnalyticsCollector::AddRoutes(StudioServer& server) {
  server.Post(kPath, [this](const StudioServer::Request& req) { return Receive(req.body); });
}

StudioServer::Reply AnalyticsCollector::Receive(const std::string& body) {
  // Runs on the raw text, ahead of FromJson, so that the depth is already bounded when a document
  // is built from it.
  if (!JsonNesting::Within(body)) return {400, "the batch nests too deeply", "text/plain"};
  std::string error;
  const auto batch = AnalyticsBatch::FromJson(body, error);
  if (!batch) return {400, error, "text/plain"};
  const auto stored = store.StoreBatch(batch->install, batch->id, batch->events);
  if (stored.status != StudioStore::Status::Ok) return StoreFailureReply(stored.status);
  const nlohmann::json answer = {{"batch", batch->id}, {"stored", stored.stored}, {"duplicates", stored.duplicates}};
  return {200, answer.dump(), "application/json"};
}
