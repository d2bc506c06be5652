#pragma once
// A picture read into the two maps the builders lay out: per cell '1' where the pixel shows
// (alpha not 0) and '0' where it is transparent, and the pixel's colour; rows are image lines
// from the bottom. A mirrored read takes each line right to left and may lighten the colours
// (the catalogue's mirrored pass does; pattern images don't).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Color.h"

class PictureMap {
 public:
  // False, with a log line naming `what` and the file, when the file can't be read; the maps
  // and sizes are then left as they were.
  static bool Read(const std::string& file, const std::string& what, bool mirrored, bool brighten, int32_t& width,
                   int32_t& height, std::vector<std::vector<char>>& levelMap,
                   std::vector<std::vector<Color>>& colorMap);
};
