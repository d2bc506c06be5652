// Brimfold 3D: the program's entry point.
#include <cstdio>
#include <exception>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "platform/core/BuildConfig.h"

// Turns the command line into options and runs the application with them, whose result becomes the
// exit code; a rejected command line exits with 2.
int main(int argc, char** argv) {
  AppOptions options;
  try {
    std::string usage;
    if (CommandLine::Parse(argc, argv, options, usage) == CommandLine::Outcome::ExitSuccess) {
      std::fputs(usage.c_str(), stdout);
      return 0;
    }
  } catch (const CommandLineError& e) {
    std::fprintf(stderr, "brimfold: %s (try --help)\n", e.what());
    return 2;
  }
  try {
    // Construction happens inside the try too, so a standard exception from it also exits with 1.
    return Application(options).Run();
  } catch (const ConfigError& e) {
    std::fprintf(stderr, "brimfold: %s\n", e.what());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "brimfold: %s\n", e.what());
    return 1;
  }
}
