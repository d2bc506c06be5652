#pragma once
// Parses the program's arguments. Bad arguments are a CommandLineError with a one-line
// message; --help prints the usage and asks the caller to exit 0.
#include <stdexcept>
#include <string>

#include "app/AppOptions.h"

class CommandLineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class CommandLine {
 public:
  enum class Outcome { Run, ExitSuccess };
  // Fills `out`; throws CommandLineError. `usage` receives the help text for --help.
  static Outcome Parse(int argc, char** argv, AppOptions& out, std::string& usage);
};
