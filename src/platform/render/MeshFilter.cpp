#include "platform/render/MeshFilter.h"

MeshFilter::MeshFilter(const MeshFilter& other) : CloneableComponent<MeshFilter>(other), sharedMesh(other.sharedMesh) {
  // An instantiated copy gets its own mesh if the original had one.
  if (other.ownsMesh && sharedMesh) {
    sharedMesh = std::make_shared<Mesh>(*sharedMesh);
    ownsMesh = true;
  }
}

Mesh& MeshFilter::mesh() {
  if (!sharedMesh) {
    sharedMesh = std::make_shared<Mesh>();
  } else if (!ownsMesh) {
    sharedMesh = std::make_shared<Mesh>(*sharedMesh);
  }
  ownsMesh = true;
  return *sharedMesh;
}
