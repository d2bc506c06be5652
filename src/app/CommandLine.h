#pragma once
// Parses the program's arguments. Bad arguments are a CommandLineError with a one-line
// message; --help prints the usage and asks the caller to exit 0.
#include <functional>
#include <optional>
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
  // Parse for a program's entry point: prints the usage or the error itself; an exit code when
  // the program ends here (0 after --help, 2 for bad arguments), none when it runs.
  static std::optional<int> ParseForMain(int argc, char** argv, AppOptions& out);
  // The same for any program: runs `parse`, prints its usage or its error (after `program`).
  static std::optional<int> ForMain(const char* program, const std::function<Outcome(std::string&)>& parse);
  // A check for options that name a file to read whole: empty when `path` is a regular file,
  // the reason otherwise (a device or a pipe would never end).
  static std::string RegularFile(const std::string& path);
};
