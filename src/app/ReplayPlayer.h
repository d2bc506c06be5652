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
  // and its presentation). Returns 0 when every checksum matched, 1 at the first difference;
  // `report` is the line that says which.
  int Run(const std::function<void()>& frame, std::string& report);

 private:
  void BeforeFrame(int64_t frame);
  // The difference at `frame`, or empty.
  std::string Compare(int64_t frame) const;

  Engine& engine;
  const ReplayFile& file;
};
