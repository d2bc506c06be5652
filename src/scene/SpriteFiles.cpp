/*
 * Turns a picture path under the assets folder into a sprite name, registering the file as a
 * texture on first use; the path itself is returned even when the file is missing.
 */
#include "scene/SpriteFiles.h"

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/render/Texture.h"

std::string SpriteFiles::Asset(const std::string& path, const std::string& describe) {
  constexpr int kMaxSide = 1024;
  // A name already registered skips the disk.
  if (Texture::Has(path)) return path;
  const std::string file = Paths::assetsPath() + "/" + path;
  if (!std::filesystem::is_regular_file(file)) {
    Log::Warning(describe + ": " + file + " is missing; the image shows nothing");
    return path;
  }
  Texture::RegisterFile(path, file,
                        {kMaxSide, Texture::Wrap::Clamp, Texture::Filter::Bilinear, describe + ": the image shows nothing"});
  return path;
}
