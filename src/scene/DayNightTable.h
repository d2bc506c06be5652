#pragma once
// Loads the day and the night look of the scene (the "dayNight" block of
// assets/scene/themes.json) into the day/night manager. A field a look leaves out keeps the
// scene's own value.
#include <string>

class DayNight_Manager;

class DayNightTable {
 public:
  // Throws DataError naming the file and field when the block is missing or malformed.
  static void Load(const std::string& path, DayNight_Manager& target);
};
