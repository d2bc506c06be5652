#pragma once
// Draws the object's MeshFilter mesh with a material. Every object sharing a mesh geometry
// and a material is drawn in one instanced call. `sharedMaterial` is the material as shared
// with others; `material()` makes it this object's own copy first. Assigning a different
// material to one renderer overrides the look of that object alone.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Material.h"

class MeshRenderer : public CloneableComponent<MeshRenderer> {
 public:
  MeshRenderer();
  explicit MeshRenderer(std::shared_ptr<Material> material);
  MeshRenderer(const MeshRenderer& other);
  ~MeshRenderer() override;

  std::shared_ptr<Material> sharedMaterial;
  bool castShadows = true;
  bool receiveShadows = true;

  // This renderer's own copy of its material (made on first use).
  Material& material();

  // Every renderer alive (enabled or not), for the renderer's per-frame walk.
  static const std::vector<MeshRenderer*>& all();

 private:
  void Register();
  bool ownsMaterial = false;
  size_t registryIndex = 0;
};
