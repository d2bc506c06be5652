#pragma once
// Internal to render and the runtime: the running engine's values behind the render
// facades (named textures, the live cameras, lights and renderers, the GPU back-end).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/core/EngineCurrent.h"
#include "platform/core/LiveList.h"
#include "platform/render/Texture.h"

class Camera;
class GraphicsBackend;
class Light;
class MeshRenderer;
class RenderTexture;
class ParticleSystem;
class Texture;
class TrailRenderer;

// A picture file named for the UI, decoded when the name is first looked up.
struct PendingPictureFile {
  std::string path;
  Texture::FileOptions options;
};

struct RenderState : EngineCurrent<RenderState> {
  std::map<std::string, std::shared_ptr<Texture>> namedTextures;
  std::map<std::string, PendingPictureFile> pendingPictures;
  std::map<std::string, std::shared_ptr<RenderTexture>> namedTargets;  // off-screen targets UI images show
  LiveList<Camera> cameras;
  LiveList<Light> lights;
  LiveList<MeshRenderer> meshRenderers;
  LiveList<ParticleSystem> particleSystems;
  LiveList<TrailRenderer> trailRenderers;
  GraphicsBackend* backend = nullptr;   // the window's renderer while one is attached
  uint32_t particleSeed = 0x9e3779b9u;  // each new emitter's generator starts from the next value
};

// A picture kept under a name by the running engine; a null one removes the name.
template <class T>
void SetNamed(std::map<std::string, std::shared_ptr<T>>& names, const std::string& name, std::shared_ptr<T> picture) {
  if (picture)
    names[name] = std::move(picture);
  else
    names.erase(name);
}

template <class T>
std::shared_ptr<T> FindNamed(const std::map<std::string, std::shared_ptr<T>>& names, const std::string& name) {
  const auto it = names.find(name);
  return it == names.end() ? nullptr : it->second;
}
