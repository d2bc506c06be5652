#pragma once
// Surface look shared by every renderer that uses it: a shader and named properties
// (colours such as "_Color", "_ColorTop", "_ColorMid", floats, the main texture with its
// tiling). Renderers hold materials by shared pointer; changing a shared material changes
// every object that draws with it. A copy (Material(other)) takes the shader and all
// properties and is independent from then on.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

class Material {
 public:
  // Null shader: the default lit one.
  explicit Material(std::shared_ptr<Shader> shader = nullptr);
  Material(const Material& other);
  Material& operator=(const Material& other);

  std::string name;

  const std::shared_ptr<Shader>& shader() const { return shaderPtr; }
  // Swapping the shader keeps the properties already set and adds the new shader's
  // missing ones with their defaults.
  void SetShader(std::shared_ptr<Shader> shader);

  bool HasProperty(const std::string& property) const;
  Color GetColor(const std::string& property) const;  // black when absent
  void SetColor(const std::string& property, Color value);
  float GetFloat(const std::string& property) const;  // 0 when absent
  void SetFloat(const std::string& property, float value);
  // The "_Color" property.
  Color color() const { return GetColor("_Color"); }
  void SetColor(Color value) { SetColor("_Color", value); }

  // Takes every property of `other` (the shader stays).
  void CopyPropertiesFromMaterial(const Material& other);

  const std::shared_ptr<Texture>& mainTexture() const { return texture; }
  void SetMainTexture(std::shared_ptr<Texture> t);
  Vector2 mainTextureScale() const { return textureScale; }
  void SetMainTextureScale(Vector2 tiling);
  Vector2 mainTextureOffset() const { return textureOffset; }
  void SetMainTextureOffset(Vector2 offset);

  // Order of drawing: below 2500 opaque, from 2500 on blended and drawn back to front.
  int renderQueue() const { return queue; }
  void SetRenderQueue(int q);
  bool isTransparent() const { return queue >= 2500; }

  const std::map<std::string, Color>& colors() const { return colorProps; }
  const std::map<std::string, float>& floats() const { return floatProps; }
  uint32_t version() const { return revision; }
  uint64_t id() const { return materialId; }

 private:
  void AddDefaults();

  std::shared_ptr<Shader> shaderPtr;
  std::map<std::string, Color> colorProps;
  std::map<std::string, float> floatProps;
  std::shared_ptr<Texture> texture;
  Vector2 textureScale{1, 1};
  Vector2 textureOffset{0, 0};
  int queue = 2000;
  uint32_t revision = 0;
  uint64_t materialId;
};
