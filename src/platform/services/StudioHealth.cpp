/*
 * Registers a handler that pings the store afresh on each request and turns any status but Ok into
 * 503.
 */
#include "platform/services/StudioHealth.h"

void StudioHealth::AddRoute(StudioServer& server, StudioStore& store) {
  server.Get(kPath, [&store](const StudioServer::Request&) {
    const bool ok = store.Ping() == StudioStore::Status::Ok;
    return StudioServer::Reply{ok ? 200 : 503, ok ? R"({"database":"ok"})" : R"({"database":"unreachable"})",
                               "application/json"};
  });
}
