/*
 * Turns one JSON file into the colour tables of the theme manager passed in. Load empties the old
 * tables, refills them in file order, then resolves each theme's backdrop name to a gradient
 * index, so themes and gradients must both be read before that step. The worlds' own palettes go
 * through the same ReadTheme as the main table. Every colour passes ReadColor, so bad text stops
 * the load with a DataError describing the node.
 */
#include "scene/ThemeTable.h"

#include <cctype>

#include "platform/core/DataNode.h"
#include "platform/core/Paths.h"
#include "presentation/ThemeManager.h"
#include "ui/KelGlobal.h"

std::string ThemeTable::DefaultPath() { return Paths::assetsPath() + "/scene/themes.json"; }

namespace {
Color ReadColor(const DataNode node) {
  const std::string hex = node.AsString();
  if (hex.size() != 6 && hex.size() != 8) throw DataError(node.Describe() + " must be RRGGBB or RRGGBBAA");
  // The cast matters: isxdigit is undefined for a negative char, which a non-ASCII byte can be.
  for (char ch : hex)
    if (!std::isxdigit(static_cast<unsigned char>(ch))) throw DataError(node.Describe() + " is not a hex colour");
  return KelGlobal::HexToColor(hex);
}

ThemeManager::Theme ReadTheme(const DataNode& node) {
  ThemeManager::Theme theme;
  theme.movingCubeColor = ReadColor(node["movingCubeColor"]);
  theme.fogColor = ReadColor(node["fogColor"]);
  // Optional: without the field the theme keeps the default its struct gives boardColor.
  if (node.Has("boardColor")) theme.boardColor = ReadColor(node["boardColor"]);
  return theme;
}

// A world's own palette: its levels take these themes in turn instead of the table's.
void ReadWorldThemes(const DataNode& file, ThemeManager& target) {
  // Cleared before the early return, so loading a file without this section also drops the
  // palettes of an earlier load.
  target.worldThemes.clear();
  if (!file.Has("worldThemes")) return;
  const DataNode worlds = file["worldThemes"];
  for (const std::string& name : worlds.Keys()) {
    const DataNode list = worlds[name];
    if (list.size() == 0) throw DataError(list.Describe() + " must list at least one theme");
    std::vector<ThemeManager::Theme>& palette = target.worldThemes[name];
    for (size_t i = 0; i < list.size(); ++i) palette.push_back(ReadTheme(list[i]));
  }
}
}  // namespace

void ThemeTable::Load(const std::string& path, ThemeManager& target) {
  const DataNode file = DataNode::LoadFile(path);
  target.themes.clear();
  target.OuterGradients.clear();
  target.OuterColors.clear();
  const DataNode themes = file["themes"];
  for (size_t i = 0; i < themes.size(); ++i) target.themes.push_back(ReadTheme(themes[i]));
  const DataNode gradients = file["outerGradients"];
  for (size_t i = 0; i < gradients.size(); ++i)
    target.OuterGradients.push_back(
        {ReadColor(gradients[i]["top"]), ReadColor(gradients[i]["middle"]), ReadColor(gradients[i]["bottom"])});
  const DataNode colors = file["outerColors"];
  for (size_t i = 0; i < colors.size(); ++i) target.OuterColors.push_back(ReadColor(colors[i]));
  // A theme's backdrop is named after its gradient.
  for (size_t i = 0; i < themes.size(); ++i) {
    if (!themes[i].Has("backdrop")) continue;
    const std::string name = themes[i]["backdrop"].AsString();
    // The scan doesn't stop at a match, so of two gradients with the same name, at 0 and 2, the
    // index 2 is kept. An index still negative afterwards means no name matched.
    for (size_t k = 0; k < gradients.size(); ++k)
      if (gradients[k]["name"].AsString() == name) target.themes[i].backdrop = static_cast<int>(k);
    if (target.themes[i].backdrop < 0) throw DataError(themes[i]["backdrop"].Describe() + ": no gradient named " + name);
  }
  ReadWorldThemes(file, target);
  if (target.themes.empty()) throw DataError(themes.Describe() + " must list at least one theme");
  if (target.OuterGradients.empty()) throw DataError(gradients.Describe() + " must list at least one gradient");
}
