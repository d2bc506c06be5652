#pragma once
// Pictures under the assets folder for UI images, loaded once and named by their path for the
// renderer (the name an image's `sprite` takes).
#include <string>

class SpriteFiles {
 public:
  // The sprite name of the picture at `path` (relative to the assets folder). A picture that
  // is missing or cannot be read is a decoration missing: `describe` and the path are
  // logged, and its image shows nothing.
  static std::string Asset(const std::string& path, const std::string& describe);
};
