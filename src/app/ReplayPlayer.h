#pragma once
// Plays a replay file back on the virtual clock, frame for frame: before each frame it queues
// the recorded input and runs the recorded driver commands; after each frame that carries
// recorded checksums it compares them with the game's and stops at the first that differs.
#include <functional>
#include <string>

#include "app/ReplayFile.h"

class Engine;

class ReplayPlayer {
 public:
  ReplayPlayer(Engine& engine, const ReplayFile& file);

  // Runs the replay to its end; `frame` runs one frame (headless: a step; windowed: a frame
  // and its presentation). Returns 0 when every recorded checksum was compared and matched,
  // 1 at the first difference; `report` is the line that says which. A replay that stops
  // early (a stop signal, a closed window, a game that quit) says how many of the recorded
  // checksums it compared: 0 when a stop signal ended it, else 1.
  int Run(const std::function<void()>& frame, std::string& report);

 private:
  void BeforeFrame(int64_t frame);
  // The difference at `frame`, or empty.
  std::string Compare(int64_t frame) const;
  int Stopped(int64_t frame, size_t compared, std::string& report) const;

  Engine& engine;
  const ReplayFile& file;
};
