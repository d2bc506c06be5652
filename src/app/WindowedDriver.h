#pragma once
// The QA driver in windowed runs. Commands are read from standard input on a thread and
// executed on the main thread between frames, so the game keeps drawing meanwhile.
// "advance" lets real frames run until the time has passed and "screenshot" writes the
// next presented frame; each answers once it is done, and later commands wait for it.
// A fast advance runs the same frames on the virtual step, several per presented frame
// within a time budget, drawing only the presented one.
#include <chrono>
#include <deque>
#include <istream>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "app/AutomationDriver.h"

class Engine;
class GameWindow;

class WindowedDriver {
 public:
  WindowedDriver(Engine& engine, GameWindow& window, std::ostream& out);
  ~WindowedDriver();

  // Starts reading lines from `in` on a background thread.
  void StartReading(std::istream& in);
  // Queues a line as if it had been read (tests).
  void Submit(std::string line);
  // Runs queued commands until one has to wait for frames; call once between frames.
  void Pump();
  // During a fast advance: runs this frame's share of it and returns true (the caller then
  // runs no frame of its own); false otherwise.
  bool RunFastFrames();
  // After each presented frame: answers a finished advance or screenshot.
  void AfterPresent();
  bool quitRequested() const { return driver.quitRequested(); }
  bool busy() const { return deferred.has_value(); }
  // For subsystems that add commands, as they do to the headless driver.
  AutomationDriver& automation() { return driver; }

  // Where a screenshot named `file` goes: a relative path without ".." or control
  // characters, under the persistent data folder, ending in .png. Throws AutomationError
  // otherwise. The picture is written without following links (a link on the way is refused).
  static std::string ScreenshotPath(const std::string& file);

  // The time a fast advance spends on undrawn frames before it draws and presents one, so
  // that the window (or the page) keeps answering.
  static constexpr std::chrono::milliseconds kFastFrameBudget{50};

 private:
  struct Deferred {
    nlohmann::json answer;
    double advanceUntil = -1;  // unscaled time; < 0: waiting for a screenshot
    int64_t startFrame = 0;
    bool fast = false;  // frames on the virtual step, most of them undrawn
    bool captured = false;
  };

  void Answer(const std::string& line);

  Engine& engine;
  GameWindow& window;
  std::ostream& out;
  AutomationDriver driver;
  std::optional<Deferred> deferred;
  std::optional<Deferred> armed;  // set by a handler while it runs

  // Shared with the reader thread, which may outlive the driver in a blocking read.
  struct LineQueue {
    std::mutex lock;
    std::deque<std::optional<std::string>> lines;  // nothing: a line too long to take
    bool ended = false;
  };
  std::shared_ptr<LineQueue> queue = std::make_shared<LineQueue>();
};
