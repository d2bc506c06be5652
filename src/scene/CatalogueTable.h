#pragma once
// Loads the shipped level catalogue (assets/Resources/catalogue.json, written by
// brimfold --build-catalogue): the NORMAL world's lists and one record per extra world.
#include <string>

class LevelCatalogue;

class CatalogueTable {
 public:
  static std::string DefaultPath();
  // Throws DataError naming the file and field when the catalogue is missing or malformed.
  // A world whose level list and picture list differ in length loads, with a warning.
  static void Load(const std::string& path, LevelCatalogue& target);
};
