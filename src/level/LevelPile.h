#pragma once
// The loose cubes of a level: one per hole, stood in the pile shape the shape builder picks
// for the level and put to sleep, so the pile rests until the scooper touches it. The pile
// is seeded like the board, and the random stream the rest of the game sees is left as it
// was.
#include <cstdint>
#include <vector>

#include "platform/animation/Sequence.h"
#include "platform/math/Vector3.h"

class Level_Creator;

class LevelPile {
 public:
  // Where the pile stands, under the generated-cube parent.
  static constexpr Vector3 kPileOrigin{0, 0, -9};

  explicit LevelPile(Level_Creator& owner) : lc(owner) {}
  LevelPile(const LevelPile&) = delete;
  LevelPile& operator=(const LevelPile&) = delete;

  // Starts the spawning sequence on the level builder.
  void Start();
  // The positions and rotations of the pile of `count` cubes, seeded with `seed`; the
  // random state is the caller's again afterwards. False when no pile is to be built.
  static bool Layout(int32_t seed, int32_t count, float cubeScale, std::vector<Vector3>& positions,
                     std::vector<Vector3>& rotations);

 private:
  Sequence SpwanMovingCubes();
  void Place(const std::vector<Vector3>& positions, const std::vector<Vector3>& rotations);

  Level_Creator& lc;
};
