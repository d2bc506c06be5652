#pragma once
// Loads the theme, background-gradient and backdrop-colour tables
// (assets/scene/themes.json) into the theme manager.
#include <string>

class ThemeManager;

class ThemeTable {
 public:
  static std::string DefaultPath();
  // Throws DataError naming the file and field when the table is missing or malformed.
  static void Load(const std::string& path, ThemeManager& target);
};
