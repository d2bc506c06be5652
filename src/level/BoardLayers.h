#pragma once
// The board's object layers. The walls round the board stop the scooper but not the loose
// cubes: a cube pushed over the board's edge falls off into the catch volume and comes
// back above the scooper, so no cube can be trapped in a corner or flat on a wall.
#include "platform/physics/Physics.h"

namespace BoardLayers {
constexpr int kScooperWall = 8;
constexpr int kLooseCube = 9;

inline void Apply() { Physics::IgnoreLayerCollision(kScooperWall, kLooseCube); }
}  // namespace BoardLayers
