/*
 * Turns a glTF file into a single mesh by walking the scene's node tree and appending each
 * triangle primitive to common arrays. Load picks the reader from the file's ending, AddNode
 * carries the accumulated transform down the tree, and AddPrimitive reads vertex data through
 * ReadAccessor, which checks bounds before touching the bytes. A failure at one level puts its
 * reason in a shared string and returns false up to Load, which then discards the partly merged
 * data and returns null.
 */
#include "platform/render/ModelFile.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/render/Mesh.h"
#include "platform/storage/GzipFile.h"

namespace {
using tinygltf::Accessor;
using tinygltf::Model;

// Positions, normals and colours grow together, one entry per vertex, and indices count from the
// start of these merged arrays, not from a primitive's own first vertex.
struct Merged {
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<Color> colors;
  std::vector<uint32_t> indices;
};

// Zero marks a component type that is not handled here, such as double; ReadAccessor rejects the
// accessor on it.
size_t ComponentSize(int componentType) {
  switch (componentType) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
      return 1;
    case TINYGLTF_COMPONENT_TYPE_SHORT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
      return 2;
    case TINYGLTF_COMPONENT_TYPE_INT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
    case TINYGLTF_COMPONENT_TYPE_FLOAT:
      return 4;
    default:
      return 0;
  }
}

// One component as a float; integers are read as fractions of their range when `fraction`
// (colours, normalized accessors such as quantized normals), as they are otherwise (indices,
// quantized positions that their node scales).
float ReadComponent(const unsigned char* p, int componentType, bool fraction) {
  switch (componentType) {
    case TINYGLTF_COMPONENT_TYPE_BYTE: {
      // Signed types have one more negative step than positive: -128 / 127 is about -1.008, so the
      // result is held at -1.
      const auto v = static_cast<int8_t>(*p);
      return fraction ? std::max(v / 127.0f, -1.0f) : v;
    }
    case TINYGLTF_COMPONENT_TYPE_SHORT: {
      int16_t v;
      // Copying the bytes avoids reading through a misaligned pointer, as the buffer is plain
      // bytes and an offset need not suit the type.
      std::memcpy(&v, p, 2);
      return fraction ? std::max(v / 32767.0f, -1.0f) : v;
    }
    case TINYGLTF_COMPONENT_TYPE_FLOAT: {
      float f;
      std::memcpy(&f, p, 4);
      return f;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
      return fraction ? *p / 255.0f : *p;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
      uint16_t v;
      std::memcpy(&v, p, 2);
      return fraction ? v / 65535.0f : v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
      uint32_t v;
      std::memcpy(&v, p, 4);
      return static_cast<float>(v);
    }
    default:
      return 0;
  }
}

// The elements of an accessor, `width` components each, after checking that they lie inside
// their buffer; false when they do not or the accessor is of a kind models do not use.
bool ReadAccessor(const Model& model, int index, int width, std::vector<float>& out, std::string& why) {
  // The comma form used for failures here stores the reason in `why` first and then returns false.
  if (index < 0 || index >= static_cast<int>(model.accessors.size())) return why = "accessor out of range", false;
  const Accessor& a = model.accessors[index];
  // Colours are requested with width 4 but may be stored as RGB, so a three-component accessor is
  // let through for that width alone.
  if (tinygltf::GetNumComponentsInType(a.type) != width && !(width == 4 && a.type == TINYGLTF_TYPE_VEC3))
    return why = "accessor " + std::to_string(index) + " has the wrong type", false;
  const int components = tinygltf::GetNumComponentsInType(a.type);
  const size_t size = ComponentSize(a.componentType);
  if (size == 0 || a.sparse.isSparse || a.bufferView < 0 || a.bufferView >= static_cast<int>(model.bufferViews.size()))
    return why = "accessor " + std::to_string(index) + " is not a plain buffer view", false;
  const tinygltf::BufferView& view = model.bufferViews[a.bufferView];
  if (view.buffer < 0 || view.buffer >= static_cast<int>(model.buffers.size()))
    return why = "buffer view " + std::to_string(a.bufferView) + " names no buffer", false;
  const std::vector<unsigned char>& data = model.buffers[view.buffer].data;
  const size_t element = size * components;
  // A zero stride means tightly packed elements; otherwise vertices may be interleaved, for
  // example a 12-byte position every 24 bytes.
  const size_t stride = view.byteStride ? view.byteStride : element;
  const size_t start = view.byteOffset + a.byteOffset;
  // The last element needs only its own size, not a whole stride: 10 elements of 12 bytes, 24
  // apart, starting at 12, end at 12 + 216 + 12 = 240. An empty accessor skips the test because
  // count - 1 would wrap around.
  if (a.count > 0 && (view.byteOffset + view.byteLength > data.size() ||
                      start + stride * (a.count - 1) + element > view.byteOffset + view.byteLength))
    return why = "accessor " + std::to_string(index) + " runs past its buffer", false;
  // Starting four-wide output at 1 leaves alpha opaque when the source holds only RGB. Width 4
  // also forces fractions below, so a colour byte of 255 reads as 1.
  out.assign(a.count * width, width == 4 ? 1.0f : 0.0f);
  for (size_t i = 0; i < a.count; ++i)
    for (int c = 0; c < components; ++c)
      out[i * width + c] = ReadComponent(data.data() + start + stride * i + size * c, a.componentType, a.normalized || width == 4);
  return true;
}

Matrix4x4 NodeMatrix(const tinygltf::Node& node) {
  Matrix4x4 m;
  // A node gives either a full matrix or separate parts. The matrix is listed column by column, so
  // elements 12 to 14, the translation, land in m.m[3][0] to m.m[3][2].
  if (node.matrix.size() == 16) {
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) m.m[c][r] = static_cast<float>(node.matrix[c * 4 + r]);
    return m;
  }
  // Parts the node leaves out keep their starting values; scale must start at 1, or a node without
  // one would collapse its mesh to a point.
  Vector3 t, s{1, 1, 1};
  Quaternion q;
  if (node.translation.size() == 3)
    t = {float(node.translation[0]), float(node.translation[1]), float(node.translation[2])};
  if (node.scale.size() == 3) s = {float(node.scale[0]), float(node.scale[1]), float(node.scale[2])};
  if (node.rotation.size() == 4)
    q = {float(node.rotation[0]), float(node.rotation[1]), float(node.rotation[2]), float(node.rotation[3])};
  return Matrix4x4::TRS(t, q, s);
}

bool AddPrimitive(const Model& model, const tinygltf::Primitive& prim, const Matrix4x4& toModel, Merged& out,
                  std::string& why) {
  // A mode of -1 means the file gave none, and glTF's default is triangles. Other modes are
  // skipped with success, so a model mixing lines and triangles still loads.
  if (prim.mode != -1 && prim.mode != TINYGLTF_MODE_TRIANGLES) return true;  // lines and points are not drawn
  const auto position = prim.attributes.find("POSITION");
  if (position == prim.attributes.end()) return why = "a primitive has no POSITION", false;
  std::vector<float> p, n, c, idx;
  if (!ReadAccessor(model, position->second, 3, p, why)) return false;
  const size_t count = p.size() / 3;
  if (auto it = prim.attributes.find("NORMAL"); it != prim.attributes.end()) {
    if (!ReadAccessor(model, it->second, 3, n, why)) return false;
    if (n.size() != p.size()) return why = "NORMAL and POSITION differ in length", false;
  }
  if (auto it = prim.attributes.find("COLOR_0"); it != prim.attributes.end()) {
    if (!ReadAccessor(model, it->second, 4, c, why)) return false;
    if (c.size() / 4 != count) return why = "COLOR_0 and POSITION differ in length", false;
  }
  // The material's base colour multiplies each vertex colour, so a vertex red of 0.5 under a
  // factor of 0.5 is stored as 0.25. Without a valid material the factor is white and changes
  // nothing.
  Color tint = Color::white();
  if (prim.material >= 0 && prim.material < static_cast<int>(model.materials.size())) {
    const std::vector<double>& f = model.materials[prim.material].pbrMetallicRoughness.baseColorFactor;
    if (f.size() == 4) tint = {float(f[0]), float(f[1]), float(f[2]), float(f[3])};
  }
  // Taken before this primitive's vertices are appended: if 4 vertices are already merged, its
  // index 2 is stored as 6.
  const uint32_t base = static_cast<uint32_t>(out.positions.size());
  for (size_t i = 0; i < count; ++i) {
    Vector3 v = toModel.MultiplyPoint3x4({p[i * 3], p[i * 3 + 1], p[i * 3 + 2]});
    out.positions.push_back({-v.x, v.y, v.z});
    // Normals take the node's transform without its translation and are brought back to unit
    // length, since scale changes it. A primitive without normals gets straight up for every
    // vertex.
    Vector3 nv =
        n.empty() ? Vector3{0, 1, 0} : toModel.MultiplyVector({n[i * 3], n[i * 3 + 1], n[i * 3 + 2]}).normalized();
    out.normals.push_back({-nv.x, nv.y, nv.z});
    Color col = c.empty() ? Color::white() : Color{c[i * 4], c[i * 4 + 1], c[i * 4 + 2], c[i * 4 + 3]};
    out.colors.push_back({col.r * tint.r, col.g * tint.g, col.b * tint.b, col.a * tint.a});
  }
  if (prim.indices >= 0) {
    if (!ReadAccessor(model, prim.indices, 1, idx, why)) return false;
  } else {
    // Without an index list the vertices are used in stored order, three to a triangle.
    for (size_t i = 0; i < count; ++i) idx.push_back(static_cast<float>(i));
  }
  if (idx.size() % 3) return why = "a triangle list is not a multiple of three", false;
  for (float i : idx) {
    // Checked against this primitive's own count before the base is added; a later check on the
    // merged arrays could let an index reach another primitive's vertices.
    if (i < 0 || i >= static_cast<float>(count)) return why = "an index points past its vertices", false;
    out.indices.push_back(base + static_cast<uint32_t>(i));
  }
  return true;
}

bool AddNode(const Model& model, int index, const Matrix4x4& parent, int depth, Merged& out, std::string& why) {
  if (index < 0 || index >= static_cast<int>(model.nodes.size())) return why = "node out of range", false;
  // Roots start at depth 0 and each child adds one, so a node that leads back to itself ends in an
  // error here and not in a stack overflow.
  if (depth > 64) return why = "the node tree is too deep (a cycle?)", false;
  const tinygltf::Node& node = model.nodes[index];
  // The parent stands on the left, so a vertex goes through the node's own transform first and
  // then through its ancestors'.
  const Matrix4x4 m = parent * NodeMatrix(node);
  if (node.mesh >= 0) {
    if (node.mesh >= static_cast<int>(model.meshes.size())) return why = "mesh out of range", false;
    for (const tinygltf::Primitive& prim : model.meshes[node.mesh].primitives)
      if (!AddPrimitive(model, prim, m, out, why)) return false;
  }
  for (int child : node.children)
    if (!AddNode(model, child, m, depth + 1, out, why)) return false;
  return true;
}

bool EndsWith(const std::string& s, const std::string& tail) {
  // The size test must come first, as the subtraction would wrap for a string shorter than the
  // tail. The match is case-sensitive.
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
}  // namespace

std::shared_ptr<Mesh> ModelFile::Load(const std::string& path, std::string* error) {
  tinygltf::TinyGLTF loader;
  // Models carry vertex colours, not textures: pictures are not decoded.
  loader.SetImageLoader([](tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int,
                           void*) { return true; },
                        nullptr);
  Model model;
  std::string err, warn, why;
  const bool binary = EndsWith(path, ".glb");
  std::vector<uint8_t> unpacked;  // a .glb.gz: the binary file, gzip-compressed
  // A failed unpacking short-circuits, so the parser never sees a partial buffer. Any ending other
  // than .glb.gz or .glb is read as text glTF.
  const bool read = EndsWith(path, ".glb.gz")
                        ? GzipFile::Read(path, unpacked, &err) &&
                              loader.LoadBinaryFromMemory(&model, &err, &warn, unpacked.data(),
                                                          static_cast<unsigned>(unpacked.size()))
                    : binary ? loader.LoadBinaryFromFile(&model, &err, &warn, path)
                             : loader.LoadASCIIFromFile(&model, &err, &warn, path);
  Merged merged;
  if (!read) {
    why = err.empty() ? "not a glTF file" : err;
  } else {
    std::vector<int> roots;
    // An unset or invalid default scene falls back to the first one; with no scenes there are no
    // roots, and the load ends as "no triangles".
    if (model.defaultScene >= 0 && model.defaultScene < static_cast<int>(model.scenes.size()))
      roots = model.scenes[model.defaultScene].nodes;
    else if (!model.scenes.empty())
      roots = model.scenes[0].nodes;
    for (int root : roots)
      if (!AddNode(model, root, Matrix4x4::identity(), 0, merged, why)) break;
    if (why.empty() && merged.indices.empty()) why = "no triangles";
  }
  // An empty reason is the sign of success, so each failing step above has to set one. Trailing
  // line breaks and spaces are trimmed to let callers print it on one line.
  if (!why.empty()) {
    while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
    if (error) *error = why;
    return nullptr;
  }
  auto mesh = std::make_shared<Mesh>();
  const size_t count = merged.positions.size();
  // Vertices go in first because SetColors fits its list to the vertex count; in the other order
  // the model's colours would be cut away and replaced by white.
  mesh->SetVertices(std::move(merged.positions));
  mesh->SetUV(std::vector<Vector2>(count));
  mesh->SetNormals(std::move(merged.normals));
  mesh->SetTriangles(std::move(merged.indices));
  mesh->SetColors(std::move(merged.colors));
  return mesh;
}

std::shared_ptr<Mesh> ModelFile::StandIn(float width, float height, float depth) {
  auto mesh = Mesh::CreateBlock();
  std::vector<Vector3> v = mesh->vertices();
  // The half added to y moves the base to the origin: with height 3, y runs from 0 to 3, while
  // width 2 gives x from -1 to 1. The block's normals stay right because its faces remain
  // axis-aligned.
  for (Vector3& p : v) p = {p.x * width, (p.y + 0.5f) * height, p.z * depth};
  mesh->SetVertices(std::move(v));
  mesh->SetColors(std::vector<Color>(mesh->vertexCount(), Color{0.72f, 0.74f, 0.78f, 1}));
  return mesh;
}
