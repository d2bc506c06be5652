/*
 * Serves one tuning file until SIGINT or SIGTERM arrives, in a single sequence: block the signals,
 * work out the name the game asks for, start, announce, wait, stop. Failing to read the scene data
 * or to start the server ends with exit code 1.
 */
#include "app/TuningServerMode.h"

#include <signal.h>

#include <cstdio>
#include <exception>

#include "config/XML_CONSTANTS.h"
#include "platform/core/DataNode.h"
#include "platform/core/Paths.h"
#include "platform/services/TuningServer.h"

int TuningServerMode::Run(const std::string& file, int port) {
  // Block the stop signals before the server thread starts so that only sigwait sees them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  std::string gameFileName;
  try {
    // Read before the server is built, because its constructor takes the name.
    const DataNode scene = DataNode::LoadFile(Paths::assetsPath() + "/scene/startup.json");
    gameFileName = XML_CONSTANTS::FileNameFor(scene["XML_CONSTANTS"]["projectname"].AsString());
  } catch (const DataError& e) {
    std::fprintf(stderr, "brimfold: %s\n", e.what());
    return 1;
  }
  TuningServer server(file, gameFileName);
  try {
    server.Start(port);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "brimfold: %s\n", e.what());
    return 1;
  }
  std::printf("Serving %s at %s (Ctrl+C stops)\n", file.c_str(), server.fileAddress().c_str());
  // Shows the address at once even through a pipe, since the wait below has no time limit.
  std::fflush(stdout);
  int received = 0;
  sigwait(&stopSignals, &received);
  server.Stop();
  return 0;
}
