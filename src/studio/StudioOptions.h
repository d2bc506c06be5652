#pragma once
// What the studio program's command line asked for: one of the studio server, the one-file
// tuning server or the analytics report.
#include <string>

#include "studio/StudioServerMode.h"

#ifndef BRIMFOLD_STUDIO_DATABASE
#define BRIMFOLD_STUDIO_DATABASE ""
#endif
#ifndef BRIMFOLD_STUDIO_DATABASE_POOL
#define BRIMFOLD_STUDIO_DATABASE_POOL 4
#endif

struct StudioOptions {
  // --serve DIR (server.dir set), with --port, --database, --database-pool and
  // --connections-per-address; the database and pool defaults come from the build.
  StudioServerMode::Options server{"", 8787, BRIMFOLD_STUDIO_DATABASE, BRIMFOLD_STUDIO_DATABASE_POOL, 64};
  std::string serveTuningFile;   // --serve-tuning FILE (served on server.port)
  bool analyticsReport = false;  // --analytics-report: print the analytics counts and exit
  std::string dataDir;           // the report reads this game data folder (empty: the per-user one)
  std::string collectorDir;      // the report reads this studio server folder's collector instead
  bool reportJson = false;
};
