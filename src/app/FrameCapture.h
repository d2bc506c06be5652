#pragma once
// Writes every presented frame of a windowed run into a folder as frame_000000.png,
// frame_000001.png, … The run then steps the engine by exactly 1 / fps seconds per frame on
// the virtual clock, so the same run renders the same pictures every time.
#include <cstdint>
#include <string>

class GameWindow;

class FrameCapture {
 public:
  static constexpr int kDefaultFps = 30;

  // Makes the folder and checks that a file can be written there; throws std::runtime_error
  // with the reason, before any frame is rendered.
  FrameCapture(std::string folder, int fps);

  double frameSeconds() const { return 1.0 / fps; }
  // Arms the window to hand over the next frame it presents.
  void CaptureNext(GameWindow& window);
  int64_t framesWritten() const { return written; }
  // The first failure to write a frame, if any.
  const std::string& error() const { return failure; }

 private:
  std::string folder;
  int fps;
  int64_t next = 0;
  int64_t written = 0;
  std::string failure;
};
