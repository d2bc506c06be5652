#pragma once
// Triangle mesh with per-vertex colours. Geometry (positions, normals, uvs, triangles) is
// shared copy-on-write between copies, so per-object copies that only change colours still
// draw together with their originals: the renderer batches by geometry and material.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

class Mesh {
 public:
  Mesh();
  Mesh(const Mesh& other) = default;
  Mesh& operator=(const Mesh& other) = default;

  // The 24-vertex unit block (4 vertices per face) centred on the origin, white.
  // Vertex order: 0-3 the +Z face, 4,5,8,9 top, 6,7,10,11 the -Z face, 12-15 bottom,
  // 16-19 the -X face, 20-23 the +X face.
  static std::shared_ptr<Mesh> CreateBlock();
  // The 4-vertex unit quad in the x-y plane facing -Z, white; 0 and 2 are its lower
  // corners, 1 and 3 its upper ones.
  static std::shared_ptr<Mesh> CreateQuad();

  int vertexCount() const { return static_cast<int>(geometry->positions.size()); }
  const std::vector<Vector3>& vertices() const { return geometry->positions; }
  const std::vector<Vector3>& normals() const { return geometry->normals; }
  const std::vector<Vector2>& uv() const { return geometry->uvs; }
  const std::vector<uint32_t>& triangles() const { return geometry->indices; }
  const std::vector<Color>& colors() const { return colorList; }

  // Replacing geometry gives the mesh its own geometry (and a new batching identity).
  void SetVertices(std::vector<Vector3> positions);
  void SetNormals(std::vector<Vector3> normals);
  void SetUV(std::vector<Vector2> uvs);
  void SetTriangles(std::vector<uint32_t> indices);
  void RecalculateNormals();
  // One colour per vertex; a shorter or longer list is padded with white or cut.
  void SetColors(std::vector<Color> colors);

  // Identity of the geometry for batching and GPU upload; copies share it.
  uint64_t geometryId() const { return geometry->id; }
  // Bumped on every colour change.
  uint32_t colorVersion() const { return colorRevision; }
  // Colours as 8-bit RGBA, cached until the colours change.
  const std::vector<uint32_t>& packedColors() const;

  struct Geometry {
    uint64_t id = 0;
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<uint32_t> indices;
  };
  const Geometry& geometryData() const { return *geometry; }

 private:
  Geometry& MutableGeometry();
  void FitColors();

  std::shared_ptr<Geometry> geometry;
  std::vector<Color> colorList;
  uint32_t colorRevision = 0;
  mutable std::vector<uint32_t> packed;
  mutable uint32_t packedRevision = UINT32_MAX;
};
