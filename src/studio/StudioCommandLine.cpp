/*
 * Declares the studio program's options with CLI11, parses them straight into StudioOptions and
 * then checks the combinations. Simple pairs are tied together on the options themselves with
 * excludes and needs; rules that accept one of several options are tested by hand after the parse.
 * A field whose option is not given keeps the value it had on entry, which is how the defaults
 * work. Errors found by either stage leave as CommandLineError.
 */
#include "studio/StudioCommandLine.h"

#include <CLI/CLI.hpp>
#include <filesystem>

#include "platform/storage/SqlDatabase.h"

namespace {
std::string DatabaseServer(const std::string& url) {
  // A CLI11 check accepts a value by returning an empty string; any other text becomes the error
  // message.
  return SqlDatabase::IsServerAddress(url) ? std::string{} : std::string("expected a postgresql:// address");
}

std::string FolderOrDatabaseServer(const std::string& target) {
  std::error_code ec;
  // The address test comes first, so a server address is not looked up as a folder. Passing ec
  // keeps is_directory from throwing; a path it cannot examine counts as no directory.
  if (SqlDatabase::IsServerAddress(target) || std::filesystem::is_directory(target, ec)) return {};
  return "Directory does not exist: " + target;
}
}  // namespace

CommandLine::Outcome StudioCommandLine::Parse(int argc, char** argv, StudioOptions& out, std::string& usage) {
  CLI::App app{"Brimfold 3D studio: the studio server the game talks to, and the analytics report."};
  StudioServerMode::Options& server = out.server;
  auto* serveTuningOpt = app.add_option("--serve-tuning", out.serveTuningFile, "Serve this tuning file on 127.0.0.1")
                             ->check(CommandLine::RegularFile);
  // In CLI11 excludes works in both directions, so declaring it on one option of the pair is
  // enough.
  auto* serveOpt = app.add_option("--serve", server.dir, "Run the studio server on this folder (127.0.0.1)")
                       ->check(CLI::ExistingDirectory)
                       ->excludes(serveTuningOpt);
  auto* databaseOpt = app.add_option("--database", server.database,
                                     "--serve: keep events and leaderboards in this postgresql:// database "
                                     "(default: the folder's SQLite file)")
                          ->check(DatabaseServer);
  auto* poolOpt =
      app.add_option("--database-pool", server.poolSize, "--serve: connections to the --database server at most")
          ->check(CLI::Range(1, 256));
  auto* perAddressOpt =
      app.add_option("--connections-per-address", server.connectionsPerAddress,
                     "--serve: open connections from one client address at most (default 64, 0: no cap)")
          ->check(CLI::Range(0, 100000));
  auto* portOpt =
      app.add_option("--port", server.port, "Port of --serve or --serve-tuning (default 8787, 0: any free port)")
          ->check(CLI::Range(0, 65535));
  // With these two exclusions and the one on --serve, at most one of the three modes gets through
  // the parse; the last check below refuses none at all.
  auto* reportOpt = app.add_flag("--analytics-report", out.analyticsReport,
                                 "Print the analytics events per service and event name and exit")
                        ->excludes(serveOpt)
                        ->excludes(serveTuningOpt);
  app.add_option("--data-dir", out.dataDir, "--analytics-report: read this game data folder's queue")->needs(reportOpt);
  app.add_option("--collector", out.collectorDir,
                 "--analytics-report: read this studio server folder's collector, or its postgresql:// database")
      ->check(FolderOrDatabaseServer)
      ->needs(reportOpt);
  app.add_flag("--json", out.reportJson, "--analytics-report: print JSON")->needs(reportOpt);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    // CallForHelp derives from ParseError, so its handler has to stand first or --help would end
    // as an error. Returning here also skips the checks below, which would refuse a lone --help as
    // nothing to do.
    usage = app.help();
    return CommandLine::Outcome::ExitSuccess;
  } catch (const CLI::ParseError& e) {
    throw CommandLineError(e.what());
  }
  // Counts how often the options were given instead of looking at their values: the database and
  // pool size can have defaults from the build, and those must not make --serve compulsory.
  if ((databaseOpt->count() > 0 || poolOpt->count() > 0 || perAddressOpt->count() > 0) && server.dir.empty())
    throw CommandLineError("--database, --database-pool and --connections-per-address require --serve");
  if (portOpt->count() > 0 && server.dir.empty() && out.serveTuningFile.empty())
    throw CommandLineError("--port requires --serve or --serve-tuning");
  // The report would otherwise read the collector and silently ignore the data folder.
  if (!out.collectorDir.empty() && !out.dataDir.empty())
    throw CommandLineError("--collector and --data-dir name two different databases: give one");
  if (server.dir.empty() && out.serveTuningFile.empty() && !out.analyticsReport)
    throw CommandLineError("nothing to do: give --serve DIR, --serve-tuning FILE or --analytics-report");
  return CommandLine::Outcome::Run;
}

std::optional<int> StudioCommandLine::ParseForMain(int argc, char** argv, StudioOptions& out) {
  // The lambda adapts Parse to the one-argument call ForMain makes; the usage string it receives
  // is what Parse fills for --help.
  return CommandLine::ForMain("brimfold-studio", [&](std::string& usage) { return Parse(argc, argv, out, usage); });
}
