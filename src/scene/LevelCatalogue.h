#pragma once
// Loads the shipped level catalogue (assets/Resources/catalogue.json, written by
// brimfold --build-catalogue) into the level builder: the NORMAL world's lists and one
// record per extra world.
#include <string>

class Level_Creator;

class LevelCatalogue {
 public:
  static std::string DefaultPath();
  // Throws DataError naming the file and field when the catalogue is missing or malformed.
  static void Load(const std::string& path, Level_Creator& target);
};
