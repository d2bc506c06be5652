#include "app/CatalogueBuilder.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "level/Level_Creator.h"

std::string CatalogueBuilder::CataloguePath(const std::string& assetsDir) {
  return assetsDir + "/Resources/catalogue.json";
}

int CatalogueBuilder::Run(const std::string& assetsDir) {
  std::vector<Level_Creator::EXTRAWORLD> worlds;
  const auto& names = Level_Creator::WorldNames();
  for (size_t i = 0; i < names.size(); ++i) {
    Level_Creator::EXTRAWORLD w;
    w.worldName = static_cast<Level_Creator::_WORLDTYPE>(i);
    w.folderName = names[i];
    worlds.push_back(std::move(w));
  }
  Level_Creator::ApplyWorldLevels(worlds, assetsDir);

  nlohmann::json list = nlohmann::json::array();
  bool complete = true;
  for (const auto& w : worlds) {
    const std::string& name = names[static_cast<size_t>(w.worldName)];
    if (w.totalFiles == 0) {
      std::fprintf(stderr, "brimfold: no level pictures in %s/Resources/%s\n", assetsDir.c_str(), w.folderName.c_str());
      complete = false;
    }
    list.push_back({{"worldName", name},
                    {"folderName", w.folderName},
                    {"totalFiles", w.totalFiles},
                    {"levelList", w.levelList},
                    {"finalWorldPathList", w.finalWorldPathList}});
    std::printf("%s: %d pictures\n", name.c_str(), w.totalFiles);
  }
  if (!complete) return 1;
  const std::string path = CataloguePath(assetsDir);
  std::ofstream out(path, std::ios::trunc);
  out << nlohmann::json{{"worlds", list}}.dump(2) << '\n';
  if (!out) {
    std::fprintf(stderr, "brimfold: cannot write %s\n", path.c_str());
    return 1;
  }
  std::printf("Wrote %s\n", path.c_str());
  return 0;
}
