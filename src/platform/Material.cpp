#include "platform/Material.h"

Color Material::GetColor(const std::string& property) const {
  const auto it = colors.find(property);
  return it == colors.end() ? Color::white() : it->second;
}

void Material::SetColor(const std::string& property, Color value) {
  const auto it = colors.find(property);
  if (it != colors.end()) it->second = value;
}

void Material::CopyPropertiesFromMaterial(const Material& other) {
  shader = other.shader;
  colors = other.colors;
  mainTextureScale = other.mainTextureScale;
}

std::shared_ptr<Material> Material::Copy(const Material& original) {
  auto copy = std::make_shared<Material>(original);
  copy->name = original.name + " (Instance)";
  return copy;
}
