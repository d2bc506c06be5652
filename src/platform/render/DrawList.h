#pragma once
// What one camera draws this frame, gathered on the CPU: every visible mesh renderer
// grouped by (mesh geometry, material) into instanced batches, particle sprites grouped by
// material, trail ribbons as triangle lists. The GPU back-end submits it as it stands, one
// draw call per batch; building it needs no GPU, so tests and benchmarks use it directly.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"
#include "platform/render/Mesh.h"

class Camera;
class Material;

class DrawList {
 public:
  struct Instance {
    Matrix4x4 model;
    uint32_t colorBase;  // first of the mesh's colours in `colors`
    float receiveShadows;
  };
  struct Batch {
    const Mesh* mesh;  // any mesh with this geometry
    const Material* material;
    uint32_t firstInstance;
    uint32_t instanceCount;
    bool castShadows;
  };
  struct Sprite {
    Vector3 position;
    float size;
    uint32_t color;  // RGBA8
  };
  struct SpriteBatch {
    const Material* material;
    uint32_t first;
    uint32_t count;
  };
  struct RibbonVertex {
    Vector3 position;
    float u, v;
    uint32_t color;
  };
  struct RibbonBatch {
    const Material* material;
    uint32_t firstVertex;
    uint32_t vertexCount;
  };

  // Gathers what `camera` sees from the live renderers, emitters and trails.
  void Build(const Camera& camera);
  void Clear();

  std::vector<Batch> opaque;       // drawn first, grouped by render queue and material
  std::vector<Batch> transparent;  // drawn after, back to front
  std::vector<Instance> instances;
  std::vector<uint32_t> colors;  // packed per-vertex colours of every instance
  std::vector<Sprite> sprites;
  std::vector<SpriteBatch> spriteBatches;
  std::vector<RibbonVertex> ribbonVertices;
  std::vector<RibbonBatch> ribbonBatches;
  // World bounds of the shadow casters (valid when hasCasters).
  Vector3 casterMin, casterMax;
  bool hasCasters = false;

  // Draw calls the back-end issues for this list (without shadow and background passes).
  int drawCallCount() const {
    return static_cast<int>(opaque.size() + transparent.size() + spriteBatches.size() + ribbonBatches.size());
  }

 private:
  struct Pending {
    uint32_t batch;
    Matrix4x4 model;
    uint32_t colorBase;
    float receive;
    float depth;
  };
  uint32_t ColorsOf(const Mesh& mesh);
  void GatherMeshes(const Camera& camera);
  void GatherSprites(const Camera& camera);
  void GatherRibbons(const Camera& camera);

  std::vector<Pending> pending;
  std::vector<uint32_t> batchCounts;
  std::unordered_map<const Mesh*, uint32_t> colorOffsets;
  struct KeyHash {
    size_t operator()(const std::pair<uint64_t, const Material*>& k) const {
      return std::hash<uint64_t>()(k.first) * 31 ^ std::hash<const void*>()(k.second);
    }
  };
  std::unordered_map<std::pair<uint64_t, const Material*>, uint32_t, KeyHash> batchIndex;
};
