#pragma once
// The studio server as a program mode, on 127.0.0.1 until SIGINT or SIGTERM (which stop it
// within a second, whatever its clients are doing):
//   brimfold --serve DIR --port N [--database postgresql://… [--database-pool N]]
//       DIR's tuning file and DIR/remote_config.json, the analytics collector, the leaderboards
//       and /health, with events and leaderboards in DIR/analytics.db or the named database
//   brimfold --serve-tuning FILE --port N  one tuning file, under its own name and the name the
//                                          game asks for
#include <cstddef>
#include <string>

class StudioServerMode {
 public:
  // Each returns the process exit code. An empty `database` keeps the data in DIR.
  static int Run(const std::string& dir, int port, const std::string& database, size_t poolSize);
  static int RunTuning(const std::string& file, int port);
};
