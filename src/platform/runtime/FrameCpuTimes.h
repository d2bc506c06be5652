#pragma once
// The main thread's CPU time of the engine's recent frames, split into the render phase
// (drawing the scene and UI, which hands the work to the graphics driver), a stand-in
// player's phase (the autoplay bot) and the rest of the frame, the game's own part (input,
// fixed steps, game code, sequences, tweens). Time the driver spends on other threads, and
// the frame's presentation, are outside all three. Each frame's fixed steps are kept too:
// a frame that catches up on several steps costs the game several steps, so the game's
// part is also summarised over the frames that ran exactly one step, which is every frame
// where the display keeps up with the physics rate.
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
    Percentiles game, render, player, steps;
    size_t oneStepFrames = 0;
    Percentiles gameOneStep;  // the game's part over the frames of one fixed step
  };

  // The calling thread's CPU time, milliseconds.
  static double ThreadCpuMs();

  void Record(double gameMs, double renderMs, double playerMs, int64_t steps);
  // Over the last kFrames frames recorded (fewer at first).
  Summary Summarise() const;

 private:
  std::array<float, kFrames> game{}, render{}, player{}, steps{};
  size_t next = 0, count = 0;
};
