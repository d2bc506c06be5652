#pragma once
// GET kPath on the studio server: 200 {"database":"ok"} while the store's database answers,
// 503 {"database":"unreachable"} otherwise, for a load balancer or a monitor to ask.
#include "platform/services/StudioServer.h"
#include "platform/storage/StudioStore.h"

class StudioHealth {
 public:
  static constexpr const char* kPath = "/health";
  // The store must outlive the server's serving.
  static void AddRoute(StudioServer& server, StudioStore& store);
};
