// Brimfold 3D studio: the studio server and the analytics report, a program of their own
// beside the game.
#include <cstdio>
#include <exception>

#include "studio/AnalyticsReportMode.h"
#include "studio/StudioCommandLine.h"
#include "studio/StudioServerMode.h"

int main(int argc, char** argv) {
  StudioOptions options;
  if (const auto code = StudioCommandLine::ParseForMain(argc, argv, options)) return *code;
  try {
    if (!options.serveTuningFile.empty())
      return StudioServerMode::RunTuning(options.serveTuningFile, options.server.port);
    if (!options.server.dir.empty()) return StudioServerMode::Run(options.server);
    return AnalyticsReportMode::Run(options.dataDir, options.collectorDir, options.reportJson);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "brimfold-studio: %s\n", e.what());
    return 1;
  }
}
