#pragma once
// What the command line asked for.
#include <cstdint>
#include <optional>
#include <string>

struct AppOptions {
  bool headless = false;
  bool automation = false;
  // A data folder in use by another game: false stops with an error; true (the page, where a
  // second tab is a second game) plays on from the save without writing it.
  bool playOnWhenDataInUse = false;
  std::string dataDir;     // empty: the platform's per-user folder
  std::string configFile;  // empty: assets/config/build.json
  std::optional<int32_t> seed;
  int screenWidth = 1080;
  int screenHeight = 1920;
  bool screenGiven = false;  // --screen named the size: a window opens at it too
  double clockOffsetSeconds = 0;
  double runSeconds = 10;          // plain headless runs: how long to play
  bool buildCatalogue = false;     // write the level catalogue from the picture folders and exit
  int32_t startLevel = -1;         // --level: build this level at start (-1: the reached one)
  std::string startWorld;          // --world: play this world (empty: the scene's)
  std::string tuningServer;        // overrides the configured tuning server address
  std::string remoteConfigServer;  // overrides the configured remote-configuration server address
  std::string analyticsCollector;  // overrides the configured collector address
  int autoplayLevels = 0;        // --autoplay: the bot plays this many levels, then the run ends
  std::string autoplayReport;    // --autoplay-report: the bot's level lines go to this file too
  bool renderIcons = false;      // --render-icons: write the store's icons into assets/icons and exit
  std::string captureMode;       // --video-record KIND / --art-capture: the capture build's mode
  std::string captureFramesDir;  // --capture-frames: write every frame of a windowed run here
  int captureFps = 30;
  bool fixedFrames = false;    // --fixed-frames: a windowed frame advances the game by one virtual frame
  bool balanceReport = false;  // --balance-report: the bot plays balanceFirst … balanceLast, a table is written
  int balanceFirst = 1, balanceLast = 10;
  std::string balanceOutput = "balance-report";
  std::string recordFile;  // --record: write the session's input and checksums here
  std::string replayFile;  // --replay: play this recorded session back and compare  // --capture-fps: frames per second
                           // of game time while capturing
};
