#pragma once
// The level catalogue of every world: the resource path of each level picture ("folder/file"
// without extension) and the picture each level position shows. Level numbers past the last
// picture repeat the world's pictures, every second pass mirrored. The NORMAL world's lists
// are finalPathList and levelList; every other world has its EXTRAWORLD record.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/EnumNames.h"

class LevelCatalogue {
 public:
#define LEVELCATALOGUE_WORLDTYPE_MEMBERS(X) X(NORMAL) X(CHRISTMAS)
  BRIMFOLD_CLASS_ENUM(_WORLDTYPE, int32_t, LEVELCATALOGUE_WORLDTYPE_MEMBERS, WorldNames)
  static const std::string& WorldName(_WORLDTYPE type);
  // False when `name` is no world's name.
  static bool ParseWorld(const std::string& name, _WORLDTYPE& out);

  struct EXTRAWORLD {
    _WORLDTYPE worldName = _WORLDTYPE::NORMAL;
    std::vector<std::string> finalWorldPathList;  // "folder/file" without extension
    std::vector<int32_t> levelList;               // picture index of each level position
    std::string folderName;
    int32_t totalFiles = 0;
    int32_t CurrentLevel = 1;  // level reached in this world
  };

  // Where a level number lands: the level position it plays and whether its pass is mirrored.
  struct Pass {
    int32_t position = 0;
    bool mirrored = false;
  };

  std::vector<std::string> finalPathList;  // the NORMAL world
  std::vector<int32_t> levelList;
  std::vector<EXTRAWORLD> extraWorlds;

  // The record of an extra world; null for NORMAL and for a world the catalogue lacks.
  EXTRAWORLD* Find(_WORLDTYPE type);
  const EXTRAWORLD* Find(_WORLDTYPE type) const;
  // NORMAL always; another world when it has a record.
  bool Has(_WORLDTYPE type) const;
  // A world's picture paths and level positions; empty for a world the catalogue lacks.
  const std::vector<std::string>& Pictures(_WORLDTYPE type) const;
  const std::vector<int32_t>& Levels(_WORLDTYPE type) const;
  // The same lists to change; null for a world the catalogue lacks.
  std::vector<std::string>* EditPictures(_WORLDTYPE type);
  std::vector<int32_t>* EditLevels(_WORLDTYPE type);

  // The pass of a 1-based level number: with n pictures, position (number − 1) mod n, mirrored
  // when (number − 1) div n is odd. Nothing for a world without pictures.
  std::optional<Pass> PassOf(_WORLDTYPE type, int levelNumber) const;
  // The picture path of a level position; nothing when the position, or the picture it names,
  // is outside the lists.
  std::optional<std::string> PathAt(_WORLDTYPE type, int position) const;

  // Rebuilds each extra world's lists from assetsDir/Resources/<folderName>/*.png.
  void ApplyWorldLevels(const std::string& assetsDir);
  static void ApplyWorldLevels(std::vector<EXTRAWORLD>& worlds, const std::string& assetsDir);
  // File names with every run of digits padded to `places` (at least 4): "9" sorts before "10".
  // Names whose runs are all padded to the longest run among them sort by value, "9999" before
  // "10000".
  static std::string SortKey(const std::string& fileName, size_t places = 4);
};
