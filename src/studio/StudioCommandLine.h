#pragma once
// Parses the studio program's arguments, as the game's command line does: bad arguments are a
// CommandLineError with a one-line message, --help prints the usage.
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "studio/StudioOptions.h"

class StudioCommandLine {
 public:
  // Fills `out`; throws CommandLineError. `usage` receives the help text for --help.
  static CommandLine::Outcome Parse(int argc, char** argv, StudioOptions& out, std::string& usage);
  // As CommandLine::ParseForMain, for brimfold-studio.
  static std::optional<int> ParseForMain(int argc, char** argv, StudioOptions& out);
};
