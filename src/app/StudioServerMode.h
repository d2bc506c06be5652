#pragma once
// The studio server as a program mode, on 127.0.0.1 until SIGINT or SIGTERM (which stop it
// within a second, whatever its clients are doing):
//   brimfold --serve DIR --port N          DIR's tuning file, DIR/remote_config.json and the
//                                          analytics collector (DIR/analytics.db)
//   brimfold --serve-tuning FILE --port N  one tuning file, under its own name and the name the
//                                          game asks for
#include <string>

class StudioServerMode {
 public:
  // Each returns the process exit code.
  static int Run(const std::string& dir, int port);
  static int RunTuning(const std::string& file, int port);
};
