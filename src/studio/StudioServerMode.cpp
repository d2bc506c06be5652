#include "studio/StudioServerMode.h"

#include <malloc.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>

#include "config/XML_CONSTANTS.h"
#include "platform/core/DataNode.h"
#include "platform/core/Paths.h"
#include "platform/services/AnalyticsCollector.h"
#include "platform/services/LeaderboardServer.h"
#include "platform/services/RemoteConfig.h"
#include "platform/services/StudioHealth.h"
#include "platform/services/StudioServer.h"
#include "platform/services/TuningServer.h"
#include "platform/storage/SqlDatabase.h"
#include "platform/storage/StudioStore.h"

namespace {
// Blocks the stop signals in every thread (call before any server thread starts) so that only
// sigwait sees them.
sigset_t BlockStopSignals() {
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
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
          const std::function<void(const StudioServer&)>& announce, StudioServer::Limits limits = {}) {
  // Request bodies of up to a megabyte come and go on many threads: taken from the system and
  // given back whole, they never stay behind in the allocator's pools as the server's memory.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  // Room for the connections the server allows at once, as far as the system lets it.
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < 4096) {
    files.rlim_cur = std::min<rlim_t>(4096, files.rlim_max);
    setrlimit(RLIMIT_NOFILE, &files);
  }
  sigset_t stopSignals = BlockStopSignals();
  StudioServer server(limits);
  try {
    addRoutes(server);
    server.Start(port);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "brimfold-studio: %s\n", e.what());
    return 1;
  }
  announce(server);
  std::fflush(stdout);
  int received = 0;
  sigwait(&stopSignals, &received);
  server.Stop();
  return 0;
}
}  // namespace

int StudioServerMode::Run(const Options& options) {
  namespace fs = std::filesystem;
  const std::string& dir = options.dir;
  StudioServer::Limits limits;
  limits.connectionsPerAddress = options.connectionsPerAddress;
  std::string tuningFile;
  std::unique_ptr<StudioStore> store;
  std::unique_ptr<AnalyticsCollector> collector;
  std::unique_ptr<LeaderboardServer> leaderboards;
  const std::string target =
      options.database.empty() ? (fs::path(dir) / AnalyticsCollector::kDatabaseName).string() : options.database;
  return Serve(
      options.port,
      [&](StudioServer& server) {
        tuningFile = GameTuningFileName();
        TuningServer::AddRoutes(server, (fs::path(dir) / tuningFile).string(), "");
        RemoteConfig::ServeDocument(server, (fs::path(dir) / "remote_config.json").string());
        store = std::make_unique<StudioStore>(SqlDatabase::Open(target, options.poolSize));
        collector = std::make_unique<AnalyticsCollector>(*store);
        collector->AddRoutes(server);
        leaderboards = std::make_unique<LeaderboardServer>(*store);
        if (!leaderboards->ImportFile((fs::path(dir) / LeaderboardServer::kFileName).string()))
          throw std::runtime_error("cannot move the scores of " + std::string(LeaderboardServer::kFileName) + " into " +
                                   store->database().Describe());
        leaderboards->AddRoutes(server);
        StudioHealth::AddRoute(server, *store);
      },
      [&](const StudioServer& server) {
        const std::string base = server.baseAddress(), kept = store->database().Describe();
        std::printf("Studio server for %s at %s (Ctrl+C stops)\n", dir.c_str(), base.c_str());
        std::printf("  tuning file  %s%s%s\n", base.c_str(), TuningServer::kFolder, tuningFile.c_str());
        std::printf("  remote config %s%s\n", base.c_str(), RemoteConfig::kDocumentPath);
        std::printf("  analytics    %s%s into %s\n", base.c_str(), AnalyticsCollector::kPath, kept.c_str());
        std::printf("  leaderboards %s%s into %s\n", base.c_str(), LeaderboardServer::kScoresPath, kept.c_str());
        std::printf("  health       %s%s\n", base.c_str(), StudioHealth::kPath);
      },
      limits);
}

int StudioServerMode::RunTuning(const std::string& file, int port) {
  std::string gameName;
  return Serve(
      port,
      [&](StudioServer& server) {
        gameName = GameTuningFileName();
        // The file named on the command line may be a link; what it names is served, never a
        // link put in its place later.
        std::error_code error;
        const std::filesystem::path resolved = std::filesystem::canonical(file, error);
        const std::string served = error ? file : resolved.string();
        TuningServer::AddRoutes(server, served, gameName);
        TuningServer::AddRoutes(server, served, std::filesystem::path(file).filename().string());
      },
      [&](const StudioServer& server) {
        std::printf("Serving %s at %s%s%s (Ctrl+C stops)\n", file.c_str(), server.baseAddress().c_str(),
                    TuningServer::kFolder, gameName.c_str());
      });
}
