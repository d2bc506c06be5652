#pragma once
// The colours of a theme's picture in the store, read from the themes file
// (assets/scene/themes.json) as the board shows them once the theme is chosen: the sky of its
// backdrop, the board plate, its walls a shade darker and the loose cubes. Daylight and Night
// are the day and night looks of the levels' own themes, so their pictures show the first
// level's theme in that look.
#include <cstddef>

#include "platform/math/Color.h"

class DataNode;

class ThemeThumbnail {
 public:
  struct Look {
    Color skyTop;
    Color skyMiddle;
    Color board;
    Color wall;
    Color cube;
  };
  // The picture of theme `theme` from the themes file's root `table`. Throws DataError naming
  // the field when the table lacks what the picture needs.
  static Look Of(const DataNode& table, size_t theme);
  // The position of the night look in the store's theme list.
  static constexpr size_t kNightTheme = 1;
};
