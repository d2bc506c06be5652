#pragma once
// Surface look shared by every renderer that uses it: a shader name and the named colour
// properties that shader offers, plus the main texture's tiling. Renderers hold materials
// by shared pointer; a copy (Material(other)) takes the shader and every property and is
// independent from then on.
#include <map>
#include <memory>
#include <string>

#include "platform/Color.h"
#include "platform/Vector3.h"

class Material {
 public:
  Material() = default;
  explicit Material(std::string shaderName) : shaderName(std::move(shaderName)) {}
  Material(const Material& other) = default;
  Material& operator=(const Material& other) = default;

  std::string name;
  const std::string& shader() const { return shaderName; }
  void SetShader(std::string shader) { shaderName = std::move(shader); }

  // Declares a colour property of the shader with its starting value.
  void DefineColor(const std::string& property, Color value) { colorProps[property] = value; }
  bool HasProperty(const std::string& property) const { return colorProps.contains(property); }
  Color GetColor(const std::string& property) const;  // black when absent
  void SetColor(const std::string& property, Color value);
  Color color() const { return GetColor("_Color"); }

  // Takes every property of `other` (the shader stays).
  void CopyPropertiesFromMaterial(const Material& other);

  Vector2 mainTextureScale() const { return textureScale; }
  void SetMainTextureScale(Vector2 tiling) { textureScale = tiling; }
  const std::map<std::string, Color>& colors() const { return colorProps; }

 private:
  std::string shaderName;
  std::map<std::string, Color> colorProps;
  Vector2 textureScale{1, 1};
};
