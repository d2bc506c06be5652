#pragma once
// Work handed to the main thread by other threads (finished downloads, service callbacks).
// Any thread may Post; the engine drains the queue every frame after Update, so actions run
// one at a time on the main thread like every other piece of game logic.
#include <functional>

class MainThreadQueue {
 public:
  using Action = std::function<void()>;
  static void Post(Action action);
  // Runs the actions posted so far, in order (called by the engine's frame loop). Actions
  // posted while draining run at the next drain.
  static void Drain();
  // Drops everything queued (engine shutdown).
  static void Clear();
  static size_t pending();
};
