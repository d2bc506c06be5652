#pragma once
// SIGINT and SIGTERM ask a running game to stop, windowed or headless: the frame in progress
// ends, the game quits as when its window is closed (settings flushed) and the program exits
// with code 0. The handler only notes the request; the engine acts on it at the end of the
// frame. A blocking read of the QA driver's input is interrupted by it, so a driver waiting
// for its next command stops too.
class StopSignals {
 public:
  // Installs the handler for both signals; the calling thread is the one whose blocking reads
  // the signals interrupt.
  static void Install();
  // A stop signal arrived since Install (or Reset).
  static bool requested();
  static void Reset();
};
