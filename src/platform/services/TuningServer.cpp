/*
 * Registers one file as routes on a studio server, the object's own or one passed to AddRoutes,
 * and builds the address it is reached at.
 */
#include "platform/services/TuningServer.h"

#include <filesystem>

namespace {
std::string OwnName(const std::string& filePath) { return std::filesystem::path(filePath).filename().string(); }
}  // namespace

TuningServer::TuningServer(std::string filePath, std::string name)
    : file(std::move(filePath)), servedName(std::move(name)) {
  AddRoutes(server, file, servedName);
}

void TuningServer::AddRoutes(StudioServer& server, const std::string& filePath, const std::string& name) {
  // The path is captured by value because the handler stays with the server after this call
  // returns.
  const auto serve = [filePath](const StudioServer::Request&) {
    return StudioServer::FileReply(filePath, "application/xml; charset=utf-8");
  };
  server.Get(std::string(kFolder) + OwnName(filePath), serve);
  if (!name.empty()) server.Get(std::string(kFolder) + name, serve);
}

std::string TuningServer::fileAddress() const {
  return baseAddress() + kFolder + (servedName.empty() ? OwnName(file) : servedName);
}
