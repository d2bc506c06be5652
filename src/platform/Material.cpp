#include "platform/Material.h"

Color Material::GetColor(const std::string& property) const {
  const auto it = colorProps.find(property);
  return it == colorProps.end() ? Color::black() : it->second;
}

void Material::SetColor(const std::string& property, Color value) {
  // Like a shader, a material only has the properties it was made with.
  const auto it = colorProps.find(property);
  if (it != colorProps.end()) it->second = value;
}

void Material::CopyPropertiesFromMaterial(const Material& other) {
  colorProps = other.colorProps;
  textureScale = other.textureScale;
}
