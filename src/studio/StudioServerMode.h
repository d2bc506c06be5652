#pragma once
// The studio server, on 127.0.0.1 until SIGINT or SIGTERM (which stop it within a second,
// whatever its clients are doing):
//   brimfold-studio --serve DIR --port N [--database postgresql://… [--database-pool N]]
//                   [--connections-per-address N]
//       DIR's tuning file and DIR/remote_config.json, the analytics collector, the leaderboards
//       and /health, with events and leaderboards in DIR/analytics.db or the named database
//   brimfold-studio --serve-tuning FILE --port N
//       one tuning file, under its own name and the name the game asks for
#include <cstddef>
#include <string>

class StudioServerMode {
 public:
  struct Options {
    std::string dir;
    int port = 8787;
    std::string database;  // empty: DIR's SQLite file
    size_t poolSize = 4;
    size_t connectionsPerAddress = 64;  // 0: no cap (behind a load balancer on this machine)
  };
  // Each returns the process exit code.
  static int Run(const Options& options);
  static int RunTuning(const std::string& file, int port);
};
