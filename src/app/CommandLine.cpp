/*
 * Turns argv into AppOptions in three stages: options are declared with their own checks, CLI11
 * parses them into the bound fields, and rules that span several options are tested afterwards.
 * Parse turns CLI11's errors into CommandLineError, so ForMain has one type to catch and can map
 * the outcome to an exit code or to none. Because fields are written as parsing goes on, the
 * options may be partly filled when Parse throws.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "app/BalanceReport.h"
#include "capture/RecordingBuild.h"
#include "level/LevelCatalogue.h"
#include "platform/core/DateTime.h"
#include "scene/RecordingObjects.h"

namespace {
// Takes a number only when it fills the whole text: from_chars stops at the first other character,
// so "1080px" leaves the pointer short of the end and is refused. It skips no blanks and accepts
// no plus sign, and empty text gives an error code.
bool ParseDimension(std::string_view text, int& out) {
  const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
  return r.ec == std::errc{} && r.ptr == text.data() + text.size() && out >= 16 && out <= 16384;
}

// Splits at the first x: "1080x1920" is cut at index 4 into 1080 and 1920. A second x ends up in
// the height and makes it fail, and a trailing x leaves an empty height, which fails as well.
void ParseScreen(const std::string& text, AppOptions& out) {
  const size_t x = text.find('x');
  if (x == std::string::npos || !ParseDimension(std::string_view(text).substr(0, x), out.screenWidth) ||
      !ParseDimension(std::string_view(text).substr(x + 1), out.screenHeight))
    throw CommandLineError("--screen: expected WIDTHxHEIGHT (16 to 16384 pixels each), got '" + text + "'");
}

std::string WebAddress(const std::string& url) {
  const bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
  return web ? std::string{} : std::string("expected an http:// or https:// address");
}

std::string VideoKinds() {
  std::string list;
  for (const std::string& kind : RecordingBuild::VideoTypeNames()) list += (list.empty() ? "" : ", ") + kind;
  return list;
}
}  // namespace

CommandLine::Outcome CommandLine::Parse(int argc, char** argv, AppOptions& out, std::string& usage) {
  CLI::App app{"Brimfold 3D: push the loose cubes into the holes of the picture board."};
  // Locals such as this one are bound by reference and must live until app.parse has run; they
  // hold values that need more work before they go into the options.
  std::string screen;
  int64_t seed = 0;
  app.add_flag("--headless", out.headless, "Run without window, audio or GL");
  app.add_flag("--automation", out.automation, "Read QA driver commands from standard input");
  app.add_option("--data-dir", out.dataDir, "Folder for saves and caches");
  app.add_option("--config", out.configFile, "Build configuration file")->check(CLI::ExistingFile);
  auto* seedOpt = app.add_option("--seed", seed, "Seed of the global random generator");
  app.add_option("--screen", screen, "Screen size WIDTHxHEIGHT (headless default 1080x1920; a window opens at it)");
  app.add_option("--clock-offset", out.clockOffsetSeconds, "Move the wall clock by SECONDS");
  app.add_flag("--build-catalogue", out.buildCatalogue,
               "Write assets/Resources/catalogue.json from the level pictures and exit");
  app.add_option("--level", out.startLevel, "Build this level at start, as the level select would")
      ->check(CLI::Range(1, 1000000));
  app.add_option("--world", out.startWorld, "World to play at start")->check(CLI::IsMember(LevelCatalogue::WorldNames()));
  app.add_option("--seconds", out.runSeconds, "Plain headless runs: seconds of game to play")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--tuning-server", out.tuningServer, "Tuning server address (http:// or https://)")->check(WebAddress);
  app.add_option("--remote-config-server", out.remoteConfigServer,
                 "Remote-configuration server address (http:// or https://)")
      ->check(WebAddress);
  app.add_option("--analytics-collector", out.analyticsCollector, "Analytics collector address (http:// or https://)")
      ->check(WebAddress);
  auto* autoplayOpt = app.add_option("--autoplay", out.autoplayLevels,
                                     "The bot plays N levels with touches, one JSON line per level, then exits")
                          ->check(CLI::Range(1, 1000000));
  app.add_option("--autoplay-report", out.autoplayReport, "--autoplay: write the level lines to FILE as well")
      ->needs(autoplayOpt);
  app.add_flag("--render-icons", out.renderIcons,
               "Render the store's character and theme icons into assets/icons (needs a display), then exit");
  std::string videoKind;
  bool artCapture = false;
  auto* videoOpt = app.add_option("--video-record", videoKind, "Stage a promotional video: " + VideoKinds())
                       ->check(CLI::IsMember(RecordingBuild::VideoTypeNames()));
  app.add_flag("--art-capture", artCapture, "Stage the scene for still pictures")->excludes(videoOpt);
  auto* captureOpt =
      app.add_option("--capture-frames", out.captureFramesDir,
                     "Windowed runs: write every frame as a PNG into DIR on a fixed clock, for --seconds");
  app.add_option("--capture-fps", out.captureFps, "--capture-frames: frames per second (default 30)")
      ->check(CLI::Range(1, 240))
      ->needs(captureOpt);
  app.add_flag("--fixed-frames", out.fixedFrames,
               "Windowed runs: every frame advances the game by one 60 Hz frame, so a slow display slows the game "
               "down instead of making it catch up on physics steps (for measuring a frame's cost)");
  std::string levels;
  auto* balanceOpt =
      app.add_flag("--balance-report", out.balanceReport,
                   "The bot plays --levels of --world and writes a balancing table and curve, then exits");
  app.add_option("--levels", levels, "--balance-report: levels A-B (default 1-10)")->needs(balanceOpt);
  app.add_option("--output", out.balanceOutput, "--balance-report: folder of the table and the curve")
      ->needs(balanceOpt);
  auto* recordOpt = app.add_option("--record", out.recordFile,
                                   "Write the session's input, driver commands and checksums to FILE (for --replay)");
  app.add_option("--replay", out.replayFile, "Play a recorded session back frame for frame and report differences")
      ->check(CommandLine::RegularFile)
      ->excludes(recordOpt);
  try {
    // CLI11 reports --help as an exception derived from ParseError, so its handler has to stand
    // first; behind the general one, asking for help would end as a bad argument.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    usage = app.help();
    return Outcome::ExitSuccess;
  } catch (const CLI::ParseError& e) {
    throw CommandLineError(e.what());
  }
  // The count tells a given --seed 0 from no --seed at all, which leaves the option's seed
  // untouched. The value is read as 64 bits so that 2147483648, one above the 32-bit limit,
  // arrives whole and can be refused here.
  if (seedOpt->count() > 0) {
    if (seed < INT32_MIN || seed > INT32_MAX) throw CommandLineError("--seed: out of range");
    out.seed = static_cast<int32_t>(seed);
  }
  if (out.autoplayLevels > 0 && out.automation)
    throw CommandLineError("--autoplay and --automation both want to steer: give one");
  if (!screen.empty()) ParseScreen(screen, out);
  out.screenGiven = !screen.empty();
  if (!levels.empty()) {
    BalanceReport::Range range;
    std::string why;
    if (!BalanceReport::ParseRange(levels, range, &why)) throw CommandLineError(why);
    out.balanceFirst = range.first;
    out.balanceLast = range.last;
  }
  // Seed and screen are judged by whether they were given, not by their value, so --seed 0 next to
  // --replay is refused too.
  if (!out.replayFile.empty() && (out.automation || out.autoplayLevels > 0 || out.balanceReport || out.startLevel > 0 ||
                                  seedOpt->count() > 0 || !out.startWorld.empty() || !screen.empty()))
    throw CommandLineError("--replay takes the seed, level, world, screen and input from its file");
  if (out.balanceReport && (out.automation || out.autoplayLevels > 0 || out.startLevel > 0))
    throw CommandLineError("--balance-report steers the bot itself: not with --automation, --autoplay or --level");
  // At most one of these two assignments runs, since the options exclude each other above; without
  // that, --art-capture would silently win.
  if (!videoKind.empty()) out.captureMode = videoKind;
  if (artCapture) out.captureMode = RecordingObjects::kArtCapture;
  if (!out.captureFramesDir.empty() && out.headless)
    throw CommandLineError("--capture-frames needs the window: leave out --headless");
  if (!WallClock::IsValidOffset(out.clockOffsetSeconds))
    throw CommandLineError("--clock-offset: must be a number that keeps the clock between 1970 and 9999");
  // NaN is neither below zero nor above a limit, so a comparison with bounds can let it pass; this
  // test refuses it along with infinity.
  if (!std::isfinite(out.runSeconds)) throw CommandLineError("--seconds: expected a finite number");
  return Outcome::Run;
}

// The error_code overloads report file system errors without throwing out of the CLI11 check: a
// path that cannot be looked up counts as missing. A directory does exist and gets the second
// message.
std::string CommandLine::RegularFile(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return "File does not exist: " + path;
  return std::filesystem::is_regular_file(path, ec) ? std::string{} : "not a regular file: " + path;
}

// Catches CommandLineError alone; other exceptions from `parse` pass on to the caller. The usage
// goes to standard output and errors go to standard error, so help can be piped.
std::optional<int> CommandLine::ForMain(const char* program, const std::function<Outcome(std::string&)>& parse) {
  try {
    std::string usage;
    if (parse(usage) == Outcome::ExitSuccess) {
      std::fputs(usage.c_str(), stdout);
      return 0;
    }
  } catch (const CommandLineError& e) {
    std::fprintf(stderr, "%s: %s (try --help)\n", program, e.what());
    return 2;
  }
  return std::nullopt;
}

std::optional<int> CommandLine::ParseForMain(int argc, char** argv, AppOptions& out) {
  return ForMain("brimfold", [&](std::string& usage) { return Parse(argc, argv, out, usage); });
}
