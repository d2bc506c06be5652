/*
 * Turns the catalogue file into the lists held by the caller's LevelCatalogue. Load walks the
 * worlds in file order and has ReadWorld check and build one record for each. The NORMAL record is
 * split into the catalogue's own two lists, and the other records are appended whole to
 * extraWorlds.
 */
#include "scene/CatalogueTable.h"

#include "level/LevelCatalogue.h"
#include "platform/core/DataNode.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"

std::string CatalogueTable::DefaultPath() { return Paths::assetsPath() + "/Resources/catalogue.json"; }

namespace {
LevelCatalogue::EXTRAWORLD ReadWorld(const DataNode& w) {
  LevelCatalogue::EXTRAWORLD record;
  if (!LevelCatalogue::ParseWorld(w["worldName"].AsString(), record.worldName))
    throw DataError(w["worldName"].Describe() + " names no world");
  record.folderName = w["folderName"].AsString();
  record.totalFiles = w["totalFiles"].AsInt();
  const DataNode levels = w["levelList"];
  for (size_t k = 0; k < levels.size(); ++k) record.levelList.push_back(levels[k].AsInt());
  record.finalWorldPathList = w["finalWorldPathList"].AsStringList();
  // Levels are zero-based positions in the picture list. With 3 pictures, 0 to 2 pass, while 3 or
  // -1 throws.
  for (int p : record.levelList)
    if (p < 0 || static_cast<size_t>(p) >= record.finalWorldPathList.size())
      throw DataError(levels.Describe() + " points past the picture list");
  // Playable, but the pictures count the levels of a pass: positions past them never play,
  // and missing ones fall back to the world's first level.
  if (record.levelList.size() != record.finalWorldPathList.size())
    Log::Warning(levels.Describe() + " has " + std::to_string(record.levelList.size()) + " levels for " +
                 std::to_string(record.finalWorldPathList.size()) + " pictures in finalWorldPathList");
  return record;
}
}  // namespace

void CatalogueTable::Load(const std::string& path, LevelCatalogue& target) {
  const DataNode worlds = DataNode::LoadFile(path)["worlds"];
  // Clearing first keeps a second Load from doubling the extra worlds. The NORMAL lists are
  // replaced only when a NORMAL entry turns up, and a throw part-way leaves the worlds read so far
  // in the target.
  target.extraWorlds.clear();
  for (size_t i = 0; i < worlds.size(); ++i) {
    LevelCatalogue::EXTRAWORLD record = ReadWorld(worlds[i]);
    if (record.worldName == LevelCatalogue::_WORLDTYPE::NORMAL) {
      target.finalPathList = std::move(record.finalWorldPathList);
      target.levelList = std::move(record.levelList);
    } else {
      target.extraWorlds.push_back(std::move(record));
    }
  }
}
