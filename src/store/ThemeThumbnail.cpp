#include "store/ThemeThumbnail.h"

#include <string>

#include "platform/core/DataNode.h"
#include "presentation/ColorGrade.h"
#include "presentation/ThemeManager.h"
#include "ui/KelGlobal.h"

namespace {
Color ThumbnailHex(const DataNode& node) { return KelGlobal::HexToColor(node.AsString()); }

// A colour in the look's light: graded (hues kept), then tinted, as the board shows it.
Color ModeTinted(const DataNode& mode, const char* key, Color c) {
  if (mode.Has("grade")) c = ColorGrade::Read(mode["grade"]).Apply(c);
  return mode.Has(key) ? c * mode[key].AsColor() : c;
}

// The gradient a chosen theme names as its backdrop, or the first level's.
DataNode ChosenBackdrop(const DataNode& table, const DataNode& theme) {
  const DataNode gradients = table["outerGradients"];
  if (theme.Has("backdrop"))
    for (size_t k = 0; k < gradients.size(); ++k)
      if (gradients[k]["name"].AsString() == theme["backdrop"].AsString()) return gradients[k];
  return gradients[0];
}
}  // namespace

ThemeThumbnail::Look ThemeThumbnail::Of(const DataNode& table, size_t theme) {
  const DataNode themes = table["themes"];
  if (theme >= themes.size()) throw DataError(themes.Describe() + " has no theme " + std::to_string(theme));
  // Daylight and Night put the levels' own themes on the board; the first level's comes first.
  const bool ownLook = theme > kNightTheme;
  const DataNode palette = themes[ownLook ? theme : 0];
  const DataNode mode = table["dayNight"][theme == kNightTheme ? "night" : "day"];
  Look look;
  if (mode.Has("backdrop")) {
    look.skyTop = mode["backdrop"]["top"].AsColor();
    look.skyMiddle = mode["backdrop"]["middle"].AsColor();
  } else {
    const DataNode sky = ChosenBackdrop(table, ownLook ? palette : themes[0]);
    look.skyTop = ThumbnailHex(sky["top"]);
    look.skyMiddle = ThumbnailHex(sky["middle"]);
  }
  const Color board = palette.Has("boardColor") ? ThumbnailHex(palette["boardColor"]) : Color::white();
  look.board = ModeTinted(mode, "boardTint", board);
  constexpr float shade = ThemeManager::kWallShade;
  look.wall = {look.board.r * shade, look.board.g * shade, look.board.b * shade, look.board.a};
  look.cube = ModeTinted(mode, "cubeTint", ThumbnailHex(palette["movingCubeColor"]));
  return look;
}
