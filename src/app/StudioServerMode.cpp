/*
 * Runs one server with a chosen set of routes until the process is told to stop. Serve holds the
 * common sequence: block the stop signals, add the routes, start, announce, wait, stop. Run and
 * RunTuning supply the routes and the announcement as lambdas that share local variables by
 * reference, so what the first fills in, such as the tuning file name, the second can print.
 */
#include "app/StudioServerMode.h"

#include <signal.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>

#include "config/XML_CONSTANTS.h"
#include "platform/core/DataNode.h"
#include "platform/core/Paths.h"
#include "platform/services/AnalyticsCollector.h"
#include "platform/services/LeaderboardServer.h"
#include "platform/services/RemoteConfig.h"
#include "platform/services/StudioServer.h"
#include "platform/services/TuningServer.h"

namespace {
// Blocks the stop signals in every thread (call before any server thread starts) so that only
// sigwait sees them.
sigset_t BlockStopSignals() {
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // Threads started later inherit this mask. Without it SIGINT or SIGTERM would take its default
  // action and end the process before Stop runs.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  return stopSignals;
}

// The tuning file name the game asks for, from the project name in the scene data.
std::string GameTuningFileName() {
  const DataNode scene = DataNode::LoadFile(Paths::assetsPath() + "/scene/startup.json");
  return XML_CONSTANTS::FileNameFor(scene["XML_CONSTANTS"]["projectname"].AsString());
}

// Sets up the server with `addRoutes`, serves on `port` until a stop signal, and stops.
// `announce` prints what is served once the port is known.
int Serve(int port, const std::function<void(StudioServer&)>& addRoutes,
          const std::function<void(const StudioServer&)>& announce) {
  sigset_t stopSignals = BlockStopSignals();
  StudioServer server;
  // Adding routes can throw as well, for example when the scene data cannot be read, so it shares
  // the handler with Start and either failure gives exit code 1.
  try {
    addRoutes(server);
    server.Start(port);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "brimfold: %s\n", e.what());
    return 1;
  }
  announce(server);
  // Output to a pipe is buffered, and the wait below would otherwise hold the address back.
  std::fflush(stdout);
  int received = 0;
  sigwait(&stopSignals, &received);
  server.Stop();
  return 0;
}
}  // namespace

int StudioServerMode::Run(const std::string& dir, int port) {
  std::string tuningFile;
  // Declared out here so that it outlives the server, which is local to Serve, but created inside
  // the first lambda so that a failing constructor is reported by Serve.
  std::unique_ptr<AnalyticsCollector> collector;
  const std::string leaderboardFile = (std::filesystem::path(dir) / LeaderboardServer::kFileName).string();
  LeaderboardServer leaderboards(leaderboardFile);
  const std::string database = (std::filesystem::path(dir) / AnalyticsCollector::kDatabaseName).string();
  return Serve(
      port,
      [&](StudioServer& server) {
        tuningFile = GameTuningFileName();
        TuningServer::AddRoutes(server, (std::filesystem::path(dir) / tuningFile).string(), "");
        RemoteConfig::ServeDocument(server, (std::filesystem::path(dir) / "remote_config.json").string());
        collector = std::make_unique<AnalyticsCollector>(database);
        collector->AddRoutes(server);
        leaderboards.AddRoutes(server);
      },
      [&](const StudioServer& server) {
        std::printf("Studio server for %s at %s (Ctrl+C stops)\n", dir.c_str(), server.baseAddress().c_str());
        std::printf("  tuning file  %s%s%s\n", server.baseAddress().c_str(), TuningServer::kFolder, tuningFile.c_str());
        std::printf("  remote config %s%s\n", server.baseAddress().c_str(), RemoteConfig::kDocumentPath);
        std::printf("  analytics    %s%s into %s\n", server.baseAddress().c_str(), AnalyticsCollector::kPath,
                    database.c_str());
        std::printf("  leaderboards %s%s into %s\n", server.baseAddress().c_str(), LeaderboardServer::kScoresPath,
                    leaderboardFile.c_str());
      });
}

int StudioServerMode::RunTuning(const std::string& file, int port) {
  // Set by the first lambda and read by the second, which Serve calls only after the first has
  // succeeded.
  std::string gameName;
  return Serve(
      port,
      [&](StudioServer& server) {
        gameName = GameTuningFileName();
        TuningServer::AddRoutes(server, file, gameName);
      },
      [&](const StudioServer& server) {
        std::printf("Serving %s at %s%s%s (Ctrl+C stops)\n", file.c_str(), server.baseAddress().c_str(),
                    TuningServer::kFolder, gameName.c_str());
      });
}
