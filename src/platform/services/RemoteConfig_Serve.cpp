// The studio server's side of the remote configuration: the document it serves. Apart from the
// game's side, since only the studio's program links the server.
#include "platform/services/RemoteConfig.h"
#include "platform/services/StudioServer.h"

void RemoteConfig::ServeDocument(StudioServer& server, const std::string& file) {
  server.Get(kDocumentPath,
             [file](const StudioServer::Request&) { return StudioServer::FileReply(file, "application/json"); });
}
