#pragma once
// Holds the mesh an object draws. `sharedMesh` may be used by many objects; `mesh()` gives
// this object its own copy on first use, so recolouring one block leaves the others alone
// (copies still batch with the original because they share geometry).
#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

class MeshFilter : public CloneableComponent<MeshFilter> {
 public:
  MeshFilter() = default;
  explicit MeshFilter(std::shared_ptr<Mesh> mesh) : sharedMesh(std::move(mesh)) {}
  MeshFilter(const MeshFilter& other);

  std::shared_ptr<Mesh> sharedMesh;
  // This object's own mesh (copied from sharedMesh the first time).
  Mesh& mesh();

 private:
  bool ownsMesh = false;
};
