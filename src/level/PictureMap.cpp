/*
 * Turns a picture file into two grids indexed by row, then column: a map of '1' for cells and '0'
 * for gaps, and the colour of each pixel. Mirroring is done while reading, so both grids agree.
 */
#include "level/PictureMap.h"

#include <optional>

#include "platform/core/Log.h"
#include "platform/render/ImageFile.h"
#include "ui/KelGlobal.h"

namespace {
constexpr float kMirrorBrighten = 1.2f;
}  // namespace

// When loading fails, the sizes and both maps keep their earlier contents.
bool PictureMap::Read(const std::string& file, const std::string& what, bool mirrored, bool brighten, int32_t& width,
                      int32_t& height, std::vector<std::vector<char>>& levelMap,
                      std::vector<std::vector<Color>>& colorMap) {
  std::string error;
  const std::optional<ImageFile> image = ImageFile::Load(file, &error);
  if (!image) {
    Log::Error(what + " " + file + " could not be loaded: " + error);
    return false;
  }
  width = image->width();
  height = image->height();
  const auto rows = static_cast<size_t>(height), columns = static_cast<size_t>(width);
  levelMap.assign(rows, std::vector<char>(columns, '0'));
  colorMap.assign(rows, std::vector<Color>(columns));
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c) {
      // Column c reads from the opposite edge: in a picture 10 wide, column 0 takes x = 9.
      const int x = mirrored ? width - 1 - c : c;
      const Color color = image->GetPixel(x, r);
      colorMap[static_cast<size_t>(r)][static_cast<size_t>(c)] =
          mirrored && brighten ? KelGlobal::Color_DarkenLight(color, kMirrorBrighten) : color;
      // Any alpha above 0 makes a cell, however faint the pixel.
      levelMap[static_cast<size_t>(r)][static_cast<size_t>(c)] = image->GetPixel32(x, r).a != 0 ? '1' : '0';
    }
  return true;
}
