#pragma once
// `brimfold-studio --analytics-report [--data-dir D | --collector DIR] [--json]`: counts of analytics
// events per service and event name, from a game's data folder (its queue, with how many wait
// to be sent) or from a studio server's folder (what the collector received). A table on the
// terminal, one JSON object with --json. The database is only read; a missing or damaged one is
// reported on standard error with exit code 1.
#include <string>

class AnalyticsReportMode {
 public:
  // `collectorDir` set: the collector's database; otherwise the game's in `dataDir` (empty: the
  // per-user data folder). Returns the process exit code.
  static int Run(const std::string& dataDir, const std::string& collectorDir, bool json);
};
