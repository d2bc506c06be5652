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
  for (char ch : hex)
    if (!std::isxdigit(static_cast<unsigned char>(ch))) throw DataError(node.Describe() + " is not a hex colour");
  return KelGlobal::HexToColor(hex);
}
}  // namespace

void ThemeTable::Load(const std::string& path, ThemeManager& target) {
  const DataNode file = DataNode::LoadFile(path);
  target.themes.clear();
  target.OuterGradients.clear();
  target.OuterColors.clear();
  const DataNode themes = file["themes"];
  for (size_t i = 0; i < themes.size(); ++i) {
    ThemeManager::Theme& theme = target.themes.emplace_back();
    theme.movingCubeColor = ReadColor(themes[i]["movingCubeColor"]);
    theme.fogColor = ReadColor(themes[i]["fogColor"]);
    if (themes[i].Has("boardColor")) theme.boardColor = ReadColor(themes[i]["boardColor"]);
  }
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
    for (size_t k = 0; k < gradients.size(); ++k)
      if (gradients[k]["name"].AsString() == name) target.themes[i].backdrop = static_cast<int>(k);
    if (target.themes[i].backdrop < 0) throw DataError(themes[i]["backdrop"].Describe() + ": no gradient named " + name);
  }
  if (target.themes.empty()) throw DataError(themes.Describe() + " must list at least one theme");
  if (target.OuterGradients.empty()) throw DataError(gradients.Describe() + " must list at least one gradient");
}
