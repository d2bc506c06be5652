#pragma once
// One run of the program: loads the build configuration, starts the engine with the
// game's scene, and drives it windowed, headless, or from the QA driver.
#include <memory>

#include "app/AppOptions.h"

class DesktopAnalytics;
class FrameCapture;
class SessionRecorder;
struct ReplayFile;
class Engine;
class GameWindow;

class Application {
 public:
  explicit Application(AppOptions options);
  ~Application();
  // Returns the process exit code.
  int Run();

 private:
  void Start();
  void StartAnalytics();
  int RunHeadless();
  int RunAutoplay();
  int RunBalanceReport();
  int RunReplay();
  // A fresh data folder in the system's temporary folder, removed by the destructor.
  void UseScratchDataFolder(const char* purpose);
  void StartRecording();
  void StopRecording();
  int RunAutomation();
  int RunWindowed();
  static bool DisplayAvailable();

  AppOptions opts;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<GameWindow> window;         // windowed runs; released before the engine
  std::unique_ptr<FrameCapture> capture;      // --capture-frames
  std::unique_ptr<SessionRecorder> recorder;  // --record
  std::unique_ptr<ReplayFile> replay;         // --replay
  std::string scratchDataDir;
  DesktopAnalytics* analytics = nullptr;  // installed in Analytics, which owns it
};
