/*
 * Builds one entry per known world, has LevelCatalogue fill in the level pictures found under the
 * assets folder, and writes the entries as one indented JSON document. Progress goes to standard
 * output and problems to standard error, while the return value serves as exit code.
 */
#include "app/CatalogueBuilder.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "level/LevelCatalogue.h"

std::string CatalogueBuilder::CataloguePath(const std::string& assetsDir) {
  return assetsDir + "/Resources/catalogue.json";
}

int CatalogueBuilder::Run(const std::string& assetsDir) {
  std::vector<LevelCatalogue::EXTRAWORLD> worlds;
  const auto& names = LevelCatalogue::WorldNames();
  for (size_t i = 0; i < names.size(); ++i) {
    LevelCatalogue::EXTRAWORLD w;
    // The index doubles as the enum value, so the order of WorldNames must match _WORLDTYPE; the
    // name lookup below relies on the same match.
    w.worldName = static_cast<LevelCatalogue::_WORLDTYPE>(i);
    w.folderName = names[i];
    worlds.push_back(std::move(w));
  }
  LevelCatalogue::ApplyWorldLevels(worlds, assetsDir);

  nlohmann::json list = nlohmann::json::array();
  bool complete = true;
  for (const auto& w : worlds) {
    const std::string& name = names[static_cast<size_t>(w.worldName)];
    if (w.totalFiles == 0) {
      std::fprintf(stderr, "brimfold: no level pictures in %s/Resources/%s\n", assetsDir.c_str(), w.folderName.c_str());
      // The loop goes on, so one run names every world without pictures.
      complete = false;
    }
    list.push_back({{"worldName", name},
                    {"folderName", w.folderName},
                    {"totalFiles", w.totalFiles},
                    {"levelList", w.levelList},
                    {"finalWorldPathList", w.finalWorldPathList}});
    std::printf("%s: %d pictures\n", name.c_str(), w.totalFiles);
  }
  // Leaving before the file is opened keeps an existing catalogue from being truncated by an
  // incomplete one.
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
