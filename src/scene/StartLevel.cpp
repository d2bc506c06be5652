/*
 * Hands the requested world and level to the live Level_Creator; without one it does nothing, and
 * an empty world changes only the level.
 */
#include "scene/StartLevel.h"

#include "level/Level_Creator.h"
#include "platform/core/Log.h"

void StartLevel::Apply(const std::string& world, int32_t level) {
  Level_Creator* lc = Level_Creator::instance;
  if (!lc) return;
  if (!world.empty() && !LevelCatalogue::ParseWorld(world, lc->worldtype))
    Log::Warning("Unknown world " + world + ": playing " + LevelCatalogue::WorldNames()[0]);
  lc->startLevel = level;
}
