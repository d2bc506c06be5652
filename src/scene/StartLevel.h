#pragma once
// The command line's --world and --level: the board built at start is the one the level
// select would build for them.
#include <cstdint>
#include <string>

class StartLevel {
 public:
  // After the scene is built, before the first frame. Empty world: the scene's world;
  // level -1: the world's reached level.
  static void Apply(const std::string& world, int32_t level);
};
