#pragma once
// A material: a shader name and the named colour properties that shader offers, plus the
// main texture's tiling. Materials are shared by the renderers that draw with them, so
// they live behind shared pointers; a copy is a new material with the same shader and
// property values.
#include <map>
#include <memory>
#include <string>

#include "platform/Color.h"
#include "platform/Vector3.h"

class Material {
 public:
  Material() = default;
  explicit Material(std::string shaderName, std::string materialName = "")
      : name(std::move(materialName)), shader(std::move(shaderName)) {}

  std::string name;
  std::string shader;
  Vector2 mainTextureScale{1, 1};

  // Declares a colour property of the shader with its starting value.
  void DefineColor(const std::string& property, Color value) { colors[property] = value; }
  bool HasProperty(const std::string& property) const { return colors.contains(property); }
  // White for a property the shader does not have.
  Color GetColor(const std::string& property) const;
  // Ignored when the shader has no such property.
  void SetColor(const std::string& property, Color value);
  // The main colour ("_Color").
  Color color() const { return GetColor("_Color"); }

  // Takes over shader and every property of `other` (the name stays).
  void CopyPropertiesFromMaterial(const Material& other);
  static std::shared_ptr<Material> Copy(const Material& original);
  const std::map<std::string, Color>& colorProperties() const { return colors; }

 private:
  std::map<std::string, Color> colors;
};
