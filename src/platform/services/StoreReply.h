#pragma once
// How the studio server's routes answer when the store could not do its part: 503 while the
// database cannot be reached (the game sends again later), 500 when it refused.
#include "platform/services/StudioServer.h"
#include "platform/storage/StudioStore.h"

inline StudioServer::Reply StoreFailureReply(StudioStore::Status status) {
  if (status == StudioStore::Status::Unavailable) return {503, "the database cannot be reached now", "text/plain"};
  return {500, "the database refused the request", "text/plain"};
}
