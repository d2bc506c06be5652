#pragma once
// Content preparation (brimfold --build-catalogue): lists the level pictures of every
// world under assets/Resources/<world>/ in level order and writes the catalogue file the
// game loads at start, assets/Resources/catalogue.json.
#include <string>

class CatalogueBuilder {
 public:
  // Returns the exit code: 0 when written, 1 when a world has no pictures or the file
  // cannot be written.
  static int Run(const std::string& assetsDir);
  static std::string CataloguePath(const std::string& assetsDir);
};
