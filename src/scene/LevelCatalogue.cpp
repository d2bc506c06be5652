/*
 * Reads the catalogue file into a Level_Creator, checking world names and picture indices on the
 * way. NORMAL fills the builder's own two lists; other worlds become extra records.
 */
#include "scene/LevelCatalogue.h"

#include "level/Level_Creator.h"
#include "platform/core/DataNode.h"
#include "platform/core/Paths.h"

std::string LevelCatalogue::DefaultPath() { return Paths::assetsPath() + "/Resources/catalogue.json"; }

void LevelCatalogue::Load(const std::string& path, Level_Creator& target) {
  const DataNode file = DataNode::LoadFile(path);
  const DataNode worlds = file["worlds"];
  // Emptied first, so loading again replaces the extra worlds and does not append to them.
  target.extraWorlds.clear();
  for (size_t i = 0; i < worlds.size(); ++i) {
    const DataNode w = worlds[i];
    Level_Creator::EXTRAWORLD record;
    if (!Level_Creator::ParseWorld(w["worldName"].AsString(), record.worldName))
      throw DataError(w["worldName"].Describe() + " names no world");
    record.folderName = w["folderName"].AsString();
    record.totalFiles = w["totalFiles"].AsInt();
    const DataNode levels = w["levelList"];
    for (size_t k = 0; k < levels.size(); ++k) record.levelList.push_back(levels[k].AsInt());
    record.finalWorldPathList = w["finalWorldPathList"].AsStringList();
    // Entries are zero-based positions in the picture list: with 3 pictures, 0 to 2 pass and 3
    // throws. The negative test comes first because the cast would turn -1 into a huge number.
    for (int p : record.levelList)
      if (p < 0 || static_cast<size_t>(p) >= record.finalWorldPathList.size())
        throw DataError(levels.Describe() + " points past the picture list");
    if (record.worldName == Level_Creator::_WORLDTYPE::NORMAL) {
      target.finalPathList = record.finalWorldPathList;
      target.levelList = record.levelList;
    } else {
      target.extraWorlds.push_back(std::move(record));
    }
  }
  // Records moved: nothing may point into the old list.
  target.currentWorld = &target.sceneWorld;
}
