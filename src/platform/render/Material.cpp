/*
 * Stores a material's shader, properties, texture and queue. The property, shader and queue
 * setters raise revision, so a reader that remembers id() and version() can notice a change.
 */
#include "platform/render/Material.h"

#include <atomic>

namespace {
// Atomic, so materials made on different threads get different ids.
std::atomic<uint64_t> g_nextMaterial{1};
}

Material::Material(std::shared_ptr<Shader> shader)
    : shaderPtr(shader ? std::move(shader) : Shader::Default()), materialId(g_nextMaterial++) {
  queue = shaderPtr->renderQueue();
  AddDefaults();
}

// A copy gets an id of its own, and its revision starts at 0.
Material::Material(const Material& other)
    : name(other.name),
      shaderPtr(other.shaderPtr),
      colorProps(other.colorProps),
      floatProps(other.floatProps),
      texture(other.texture),
      textureScale(other.textureScale),
      textureOffset(other.textureOffset),
      queue(other.queue),
      materialId(g_nextMaterial++) {}

Material& Material::operator=(const Material& other) {
  if (this == &other) return *this;
  name = other.name;
  shaderPtr = other.shaderPtr;
  // Needs the new shader in place, because it fills gaps from that shader's defaults. The id stays
  // this material's own.
  CopyPropertiesFromMaterial(other);
  queue = other.queue;
  return *this;
}

void Material::AddDefaults() {
  // try_emplace leaves values already set alone and adds only the missing ones.
  for (const auto& [k, v] : shaderPtr->colorDefaults()) colorProps.try_emplace(k, v);
  for (const auto& [k, v] : shaderPtr->floatDefaults()) floatProps.try_emplace(k, v);
}

void Material::SetShader(std::shared_ptr<Shader> shader) {
  if (!shader) return;
  // Compared before the shader changes. A queue of 2000 equal to the old shader's moves to the new
  // shader's 3000, while one set to 2450 by hand stays.
  const bool queueFollowedShader = queue == shaderPtr->renderQueue();
  shaderPtr = std::move(shader);
  if (queueFollowedShader) queue = shaderPtr->renderQueue();
  AddDefaults();
  ++revision;
}

bool Material::HasProperty(const std::string& property) const {
  // "_MainTex" counts as present even with no texture set.
  return colorProps.count(property) || floatProps.count(property) || (property == "_MainTex");
}

Color Material::GetColor(const std::string& property) const {
  const auto it = colorProps.find(property);
  return it == colorProps.end() ? Color::black() : it->second;
}

void Material::SetColor(const std::string& property, Color value) {
  colorProps[property] = value;
  ++revision;
}

float Material::GetFloat(const std::string& property) const {
  const auto it = floatProps.find(property);
  return it == floatProps.end() ? 0.0f : it->second;
}

void Material::SetFloat(const std::string& property, float value) {
  floatProps[property] = value;
  ++revision;
}

void Material::CopyPropertiesFromMaterial(const Material& other) {
  colorProps = other.colorProps;
  floatProps = other.floatProps;
  texture = other.texture;
  textureScale = other.textureScale;
  textureOffset = other.textureOffset;
  // The maps were replaced whole, so properties of this shader that `other` lacks return to their
  // defaults.
  AddDefaults();
  ++revision;
}

void Material::SetMainTexture(std::shared_ptr<Texture> t) {
  texture = std::move(t);
  ++revision;
}

void Material::SetMainTextureScale(Vector2 tiling) {
  textureScale = tiling;
  ++revision;
}

void Material::SetMainTextureOffset(Vector2 offset) {
  textureOffset = offset;
  ++revision;
}

void Material::SetRenderQueue(int q) {
  queue = q;
  ++revision;
}
