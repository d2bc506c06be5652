/*
 * Keeps each renderer in RenderState's registry from construction to destruction and gives it a
 * material of its own on demand. The constructors all end in Register, which passes registryIndex
 * to the registry; the destructor removes the entry by that same field.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/RenderState.h"

MeshRenderer::MeshRenderer() { Register(); }

MeshRenderer::MeshRenderer(std::shared_ptr<Material> material) : sharedMaterial(std::move(material)) { Register(); }

MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : CloneableComponent<MeshRenderer>(other),
      sharedMaterial(other.sharedMaterial),
      castShadows(other.castShadows),
      receiveShadows(other.receiveShadows) {
  // A copy of a renderer that owned its material gets a separate one, so tinting either leaves the
  // other alone; a shared material stays shared.
  if (other.ownsMaterial && sharedMaterial) {
    sharedMaterial = std::make_shared<Material>(*sharedMaterial);
    ownsMaterial = true;
  }
  Register();
}

MeshRenderer::~MeshRenderer() { RenderState::Get().meshRenderers.Remove(registryIndex); }

void MeshRenderer::Register() { RenderState::Get().meshRenderers.Add(this, registryIndex); }

Material& MeshRenderer::material() {
  if (!sharedMaterial) {
    sharedMaterial = std::make_shared<Material>();
  } else if (!ownsMaterial) {
    sharedMaterial = std::make_shared<Material>(*sharedMaterial);
  }
  ownsMaterial = true;
  return *sharedMaterial;
}

const std::vector<MeshRenderer*>& MeshRenderer::all() { return RenderState::Get().meshRenderers.all(); }
