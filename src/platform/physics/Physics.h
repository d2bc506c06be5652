#pragma once
// Which object layers meet in the physics world. Every pair of layers collides unless it
// was told not to; the setting is process-wide and holds for triggers as well as solids.
// A change takes effect at once: the running world drops and re-forms its pairs.
#include <array>
#include <cstdint>

class Physics {
 public:
  static constexpr int kLayerCount = 32;

  // Makes objects on layers `a` and `b` pass through each other (or meet again).
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);
  // Every layer meets every other again.
  static void ResetLayerCollisions();

 private:
  static bool Valid(int layer) { return layer >= 0 && layer < kLayerCount; }
  static inline std::array<uint32_t, kLayerCount> ignored{};
};
