#pragma once
// One run of the program: loads the build configuration, starts the engine with the
// game's scene, and drives it windowed, headless, or from the QA driver.
#include <chrono>
#include <iosfwd>
#include <memory>
#include <string>

#include "app/AppOptions.h"

class DesktopAnalytics;
class FrameCapture;
class SessionRecorder;
struct ReplayFile;
class Engine;
class GameWindow;
class WindowedDriver;
class AutoplaySession;

class Application {
 public:
  explicit Application(AppOptions options);
  ~Application();
  // Returns the process exit code.
  int Run();

  // The page: opens the game in the browser's canvas with the QA driver answering on
  // `driverOut`; the browser then runs WindowedFrame once per frame (false once the game quit)
  // and EndWindowed at the end.
  void StartInBrowser(std::ostream& driverOut);
  bool WindowedFrame();
  int EndWindowed();
  // The page was hidden (or shown again): an application pause, which writes the settings.
  void PageHidden(bool hidden);
  WindowedDriver* driver() { return qa.get(); }
  GameWindow* gameWindow() { return window.get(); }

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
  // Opens the game window, or falls back to headless (opts.headless) when it cannot.
  void OpenWindow();
  void BeginWindowed(std::ostream* driverOut);
  static bool DisplayAvailable();

  AppOptions opts;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<GameWindow> window;         // windowed runs; released before the engine
  std::unique_ptr<FrameCapture> capture;      // --capture-frames
  std::unique_ptr<SessionRecorder> recorder;  // --record
  std::unique_ptr<ReplayFile> replay;         // --replay
  std::string scratchDataDir;
  DesktopAnalytics* analytics = nullptr;  // installed in Analytics, which owns it
  // Windowed runs.
  std::unique_ptr<WindowedDriver> qa;
  std::unique_ptr<AutoplaySession> bot;
  std::chrono::steady_clock::time_point frameStart{};
  bool firstFrame = true;
};
