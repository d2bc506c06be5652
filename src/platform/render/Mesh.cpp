/*
 * Builds and edits triangle meshes whose geometry may be shared between copies while colours stay
 * per mesh. Edits to positions, normals, uvs or triangles go through MutableGeometry, which runs a
 * waiting deferred load, splits off shared data and issues a new identity. The colour list is kept
 * as long as the vertex list, and a revision number tells packedColors when its cached bytes are
 * stale.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <atomic>

namespace {
std::atomic<uint64_t> g_nextGeometry{1};

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

Mesh::Mesh() : geometry(std::make_shared<Geometry>()) { geometry->id = g_nextGeometry++; }

std::shared_ptr<Mesh> Mesh::CreateBlock() {
  auto mesh = std::make_shared<Mesh>();
  constexpr float h = 0.5f;
  Geometry& g = mesh->MutableGeometry();
  // Each of the 8 corners appears three times, once for each face that meets there, because those
  // faces need different normals.
  g.positions = {
      {h, -h, h},  {-h, -h, h}, {h, h, h},   {-h, h, h},    // +Z
      {h, h, -h},  {-h, h, -h}, {h, -h, -h}, {-h, -h, -h},  // top (near edge), -Z (lower)
      {h, h, h},   {-h, h, h},  {h, h, -h},  {-h, h, -h},   // top (far edge), -Z (upper)
      {h, -h, -h}, {h, -h, h},  {-h, -h, h}, {-h, -h, -h},  // bottom
      {-h, -h, h}, {-h, h, h},  {-h, h, -h}, {-h, -h, -h},  // -X
      {h, -h, -h}, {h, h, -h},  {h, h, h},   {h, -h, h},    // +X
  };
  g.uvs = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 1}, {1, 1}, {0, 1}, {1, 1}, {0, 0}, {1, 0}, {0, 0}, {1, 0},
           {0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 1}, {1, 1}, {1, 0}};
  g.indices = {0,  2,  3,  0,  3,  1,  8,  4,  5,  8,  5,  9,  10, 6,  7,  10, 7,  11,
               12, 13, 14, 12, 14, 15, 16, 17, 18, 16, 18, 19, 20, 21, 22, 20, 22, 23};
  g.normals.assign(24, {});
  const Vector3 faceNormals[] = {{0, 0, 1}, {0, 1, 0}, {0, 0, -1}, {0, -1, 0}, {-1, 0, 0}, {1, 0, 0}};
  // Vertices 4 to 11 alternate in pairs between top and -Z, so the face is not i / 4: vertex 6
  // would give 1 (top) but belongs to face 2, normal (0, 0, -1).
  const int faceOf[24] = {0, 0, 0, 0, 1, 1, 2, 2, 1, 1, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5};
  for (int i = 0; i < 24; ++i) g.normals[i] = faceNormals[faceOf[i]];
  mesh->FitColors();
  return mesh;
}

std::shared_ptr<Mesh> Mesh::CreateQuad() {
  auto mesh = std::make_shared<Mesh>();
  Geometry& g = mesh->MutableGeometry();
  g.positions = {{-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}};
  g.normals.assign(4, {0, 0, -1});
  g.uvs = {{0, 0}, {1, 1}, {1, 0}, {0, 1}};
  g.indices = {0, 1, 2, 1, 0, 3};
  mesh->FitColors();
  return mesh;
}

Mesh::Mesh(const Mesh& other) { *this = other; }

// Resolving the source first keeps a copy from sharing geometry that is still empty. The target's
// own deferred load is dropped, or it would later overwrite what was just copied.
Mesh& Mesh::operator=(const Mesh& other) {
  if (this == &other) return *this;
  other.Resolve();
  geometry = other.geometry;
  colorList = other.colorList;
  colorRevision = other.colorRevision;
  packed = other.packed;
  packedRevision = other.packedRevision;
  pending = nullptr;
  return *this;
}

std::shared_ptr<Mesh> Mesh::Deferred(std::function<void(Mesh&)> load) {
  auto mesh = std::make_shared<Mesh>();
  mesh->pending = std::move(load);
  return mesh;
}

void Mesh::Load() const {
  // Meshes are made on the heap and shared, never defined const: filling one from a const
  // reader is sound.
  Mesh& self = const_cast<Mesh&>(*this);
  // The callback is taken out before it runs, since it fills the mesh through setters that call
  // Resolve again and would otherwise recurse without end.
  auto load = std::move(self.pending);
  self.pending = nullptr;
  load(self);
}

Mesh::Geometry& Mesh::MutableGeometry() {
  Resolve();
  if (geometry.use_count() > 1) geometry = std::make_shared<Geometry>(*geometry);
  // Even a sole owner gets a new id, so anything keyed by the old one cannot mistake the edited
  // geometry for the earlier state.
  geometry->id = g_nextGeometry++;
  return *geometry;
}

void Mesh::FitColors() {
  const size_t n = geometry->positions.size();
  if (colorList.size() != n) {
    colorList.resize(n, Color::white());
    ++colorRevision;
  }
}

void Mesh::SetVertices(std::vector<Vector3> positions) {
  MutableGeometry().positions = std::move(positions);
  FitColors();
}

void Mesh::SetNormals(std::vector<Vector3> normals) { MutableGeometry().normals = std::move(normals); }
void Mesh::SetUV(std::vector<Vector2> uvs) { MutableGeometry().uvs = std::move(uvs); }
void Mesh::SetTriangles(std::vector<uint32_t> indices) { MutableGeometry().indices = std::move(indices); }

void Mesh::RecalculateNormals() {
  Geometry& g = MutableGeometry();
  g.normals.assign(g.positions.size(), {});
  // A trailing incomplete triple is ignored. The cross product is left unnormalized, so larger
  // triangles weigh more: right-angled legs of length 2 count four times as much as legs of length
  // 1.
  for (size_t t = 0; t + 2 < g.indices.size(); t += 3) {
    const uint32_t a = g.indices[t], b = g.indices[t + 1], c = g.indices[t + 2];
    if (a >= g.positions.size() || b >= g.positions.size() || c >= g.positions.size()) continue;
    const Vector3 n = Vector3::Cross(g.positions[b] - g.positions[a], g.positions[c] - g.positions[a]);
    g.normals[a] += n;
    g.normals[b] += n;
    g.normals[c] += n;
  }
  for (auto& n : g.normals) n = n.normalized();
}

void Mesh::SetColors(std::vector<Color> colors) {
  Resolve();
  // The length comes from the current positions, so set vertices before colours; on an empty mesh
  // the whole list would be cut.
  colors.resize(geometry->positions.size(), Color::white());
  colorList = std::move(colors);
  ++colorRevision;
}

const std::vector<uint32_t>& Mesh::packedColors() const {
  Resolve();
  if (packedRevision != colorRevision) {
    packed.resize(colorList.size());
    for (size_t i = 0; i < colorList.size(); ++i) {
      const Color& c = colorList[i];
      // Red takes the lowest byte and alpha the highest: opaque red packs to 0xFF0000FF.
      packed[i] = uint32_t(ToByte(c.r)) | uint32_t(ToByte(c.g)) << 8 | uint32_t(ToByte(c.b)) << 16 |
                  uint32_t(ToByte(c.a)) << 24;
    }
    packedRevision = colorRevision;
  }
  return packed;
}
