#pragma once
// `brimfold --serve-tuning FILE --port N`: the studio's local tuning server, serving FILE on
// 127.0.0.1 under its own name and under the tuning-file name the game asks for (from the
// project name in the scene data), until the process is interrupted.
#include <string>

class TuningServerMode {
 public:
  // Returns the process exit code.
  static int Run(const std::string& file, int port);
};
