#pragma once
// Triangle mesh with per-vertex colours. Geometry (positions, normals, uvs, triangles) is
// shared copy-on-write between copies, so per-object copies that only change colours still
// draw together with their originals: the renderer batches by geometry and material.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

class Mesh {
 public:
  Mesh();
  // Copies share the original's geometry, so a deferred original is filled first.
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh& other);

  // The 24-vertex unit block (4 vertices per face) centred on the origin, white.
  // Vertex order: 0-3 the +Z face, 4,5,8,9 top, 6,7,10,11 the -Z face, 12-15 bottom,
  // 16-19 the -X face, 20-23 the +X face.
  static std::shared_ptr<Mesh> CreateBlock();
  // The 4-vertex unit quad in the x-y plane facing -Z, white; 0 and 2 are its lower
  // corners, 1 and 3 its upper ones.
  static std::shared_ptr<Mesh> CreateQuad();
  // A mesh that `load` fills the first time anything reads or changes it (a model file that
  // only a drawn object needs: a headless run never reads it).
  static std::shared_ptr<Mesh> Deferred(std::function<void(Mesh&)> load);
  bool isLoaded() const { return !pending; }

  int vertexCount() const {
    Resolve();
    return static_cast<int>(geometry->positions.size());
  }
  const std::vector<Vector3>& vertices() const {
    Resolve();
    return geometry->positions;
  }
  const std::vector<Vector3>& normals() const {
    Resolve();
    return geometry->normals;
  }
  const std::vector<Vector2>& uv() const {
    Resolve();
    return geometry->uvs;
  }
  const std::vector<uint32_t>& triangles() const {
    Resolve();
    return geometry->indices;
  }
  const std::vector<Color>& colors() const {
    Resolve();
    return colorList;
  }

  // Replacing geometry gives the mesh its own geometry (and a new batching identity).
  void SetVertices(std::vector<Vector3> positions);
  void SetNormals(std::vector<Vector3> normals);
  void SetUV(std::vector<Vector2> uvs);
  void SetTriangles(std::vector<uint32_t> indices);
  void RecalculateNormals();
  // One colour per vertex; a shorter or longer list is padded with white or cut.
  void SetColors(std::vector<Color> colors);

  // Identity of the geometry for batching and GPU upload; copies share it.
  uint64_t geometryId() const {
    Resolve();
    return geometry->id;
  }
  // Bumped on every colour change.
  uint32_t colorVersion() const {
    Resolve();
    return colorRevision;
  }
  // Colours as 8-bit RGBA, cached until the colours change.
  const std::vector<uint32_t>& packedColors() const;

  struct Geometry {
    uint64_t id = 0;
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<uint32_t> indices;
  };
  const Geometry& geometryData() const {
    Resolve();
    return *geometry;
  }

 private:
  Geometry& MutableGeometry();
  void FitColors();
  void Resolve() const {
    if (pending) Load();
  }
  void Load() const;

  std::function<void(Mesh&)> pending;  // the deferred load, until it has run

  std::shared_ptr<Geometry> geometry;
  std::vector<Color> colorList;
  uint32_t colorRevision = 0;
  mutable std::vector<uint32_t> packed;
  mutable uint32_t packedRevision = UINT32_MAX;
};
