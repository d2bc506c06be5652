#include "platform/render/MeshRenderer.h"

MeshRenderer::MeshRenderer() { Register(); }

MeshRenderer::MeshRenderer(std::shared_ptr<Material> material) : sharedMaterial(std::move(material)) { Register(); }

MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : CloneableComponent<MeshRenderer>(other),
      sharedMaterial(other.sharedMaterial),
      castShadows(other.castShadows),
      receiveShadows(other.receiveShadows) {
  if (other.ownsMaterial && sharedMaterial) {
    sharedMaterial = std::make_shared<Material>(*sharedMaterial);
    ownsMaterial = true;
  }
  Register();
}

MeshRenderer::~MeshRenderer() {
  // Swap-remove from the registry; the moved entry learns its new place.
  MeshRenderer* last = registry.back();
  registry[registryIndex] = last;
  last->registryIndex = registryIndex;
  registry.pop_back();
}

void MeshRenderer::Register() {
  registryIndex = registry.size();
  registry.push_back(this);
}

Material& MeshRenderer::material() {
  if (!sharedMaterial) {
    sharedMaterial = std::make_shared<Material>();
  } else if (!ownsMaterial) {
    sharedMaterial = std::make_shared<Material>(*sharedMaterial);
  }
  ownsMaterial = true;
  return *sharedMaterial;
}
