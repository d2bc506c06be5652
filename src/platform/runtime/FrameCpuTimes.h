#pragma once
// The main thread's CPU time of the engine's recent frames, split into the render phase
// (drawing the scene and UI, which hands the work to the graphics driver) and the rest of
// the frame (input, fixed steps, game code, sequences, tweens). Time the driver spends on
// other threads, and the frame's presentation, are outside both.
#include <array>
#include <cstddef>
#include <cstdint>

class FrameCpuTimes {
 public:
  static constexpr size_t kFrames = 600;

  struct Percentiles {
    double p50 = 0, p99 = 0, max = 0;
  };
  struct Summary {
    size_t frames = 0;
    Percentiles game, render;
  };

  // The calling thread's CPU time, milliseconds.
  static double ThreadCpuMs();

  void Record(double gameMs, double renderMs);
  // Over the last kFrames frames recorded (fewer at first).
  Summary Summarise() const;

 private:
  std::array<float, kFrames> game{}, render{};
  size_t next = 0, count = 0;
};
