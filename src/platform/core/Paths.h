#pragma once
// Where the game keeps its files: the per-user persistent data folder (saves, caches,
// captures), which each engine sets from its options, and the folder of the shipped assets,
// which is the program's.
#include <string>

class Paths {
 public:
  static const std::string& persistentDataPath();
  static const std::string& assetsPath();
  // Creates the folder if needed; throws std::runtime_error when that fails.
  static void SetPersistentDataPath(const std::string& dir);
  static void SetAssetsPath(const std::string& dir);
  // The platform's per-user folder for this game.
  static std::string DefaultPersistentDataPath();
  // Makes the folder if need be and answers its absolute path; throws when it cannot be used.
  static std::string PrepareDataFolder(const std::string& dir);
  // The assets folder next to the program, or an installed program's (PREFIX/share/brimfold/assets
  // beside PREFIX/bin), else the one in the source tree.
  static std::string DefaultAssetsPath();
};
