// Brimfold 3D: the program's entry point.
#include <cstdio>
#include <exception>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "platform/core/BuildConfig.h"

int main(int argc, char** argv) {
  AppOptions options;
  // Tests whether a code is present, not its value, so an exit code of 0 ends the program here
  // too, before an Application is built.
  if (const auto code = CommandLine::ParseForMain(argc, argv, options)) return *code;
  try {
    return Application(options).Run();
  } catch (const ConfigError& e) {
    std::fprintf(stderr, "brimfold: %s\n", e.what());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "brimfold: %s\n", e.what());
    return 1;
  }
}
