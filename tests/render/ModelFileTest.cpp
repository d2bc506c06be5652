/*
 * Checks that ModelFile::Load reads glTF models, turns down damaged ones and accepts the shipped
 * ones. TriangleFile builds a small valid model in memory as a JSON document plus a binary buffer;
 * a test may damage either before Write puts both on disk for Load. On failure Load returns null
 * and gives a reason in the string passed to it. The last test reads the real models listed in
 * vehicles.json.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/core/DataNode.h"
#include "platform/render/Mesh.h"
#include "platform/render/ModelFile.h"
#include "support/TempDir.h"

namespace {
namespace fs = std::filesystem;

// One triangle with byte colours, under a node moved by (1, 2, 3), tinted by its material.
struct TriangleFile {
  nlohmann::json doc;
  std::vector<uint8_t> bin;

  // Lays the buffer out as 36 bytes of positions, 12 of colours and 8 of indices, 56 in all. The
  // offsets 0, 36 and 48 in bufferViews repeat this layout, so a change to an array must be
  // carried over there.
  TriangleFile() {
    const float positions[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const uint8_t colours[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255};
    const uint16_t indices[] = {0, 1, 2, 0};  // the last one pads the buffer to four bytes
    Append(positions, sizeof positions);
    Append(colours, sizeof colours);
    Append(indices, sizeof indices);
    // Built after the appends because byteLength is read from bin.size(). Component types 5126,
    // 5121 and 5123 are glTF's float, unsigned byte and unsigned short.
    doc = {
        {"asset", {{"version", "2.0"}}},
        {"scene", 0},
        {"scenes", {{{"nodes", {0}}}}},
        {"nodes", {{{"mesh", 0}, {"translation", {1, 2, 3}}}}},
        {"meshes",
         {{{"primitives", {{{"attributes", {{"POSITION", 0}, {"COLOR_0", 1}}}, {"indices", 2}, {"material", 0}}}}}}},
        {"materials", {{{"pbrMetallicRoughness", {{"baseColorFactor", {0.5, 1, 1, 1}}}}}}},
        {"buffers", {{{"uri", "tri.bin"}, {"byteLength", bin.size()}}}},
        {"bufferViews",
         {{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", 36}},
          {{"buffer", 0}, {"byteOffset", 36}, {"byteLength", 12}},
          {{"buffer", 0}, {"byteOffset", 48}, {"byteLength", 6}}}},
        {"accessors",
         {{{"bufferView", 0},
           {"componentType", 5126},
           {"count", 3},
           {"type", "VEC3"},
           {"min", {0, 0, 0}},
           {"max", {1, 1, 0}}},
          {{"bufferView", 1}, {"componentType", 5121}, {"normalized", true}, {"count", 3}, {"type", "VEC4"}},
          {{"bufferView", 2}, {"componentType", 5123}, {"count", 3}, {"type", "SCALAR"}}}},
    };
  }
  void Append(const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    bin.insert(bin.end(), p, p + size);
  }
  // The two files must lie side by side, as the document names its buffer by the relative uri
  // tri.bin. Each stream is a temporary that closes at the end of its statement, so both files are
  // written out before the path is returned.
  std::string Write(const TempDir& dir) const {
    std::ofstream(dir.path() / "tri.bin", std::ios::binary)
        .write(reinterpret_cast<const char*>(bin.data()), bin.size());
    const std::string path = (dir.path() / "tri.gltf").string();
    std::ofstream(path) << doc.dump();
    return path;
  }
};
}  // namespace

TEST(ModelFile, ReadsATriangleWithItsNodeMoveColoursAndTintIntoTheEnginesHand) {
  TempDir dir;
  std::string why;
  const auto mesh = ModelFile::Load(TriangleFile().Write(dir), &why);
  ASSERT_TRUE(mesh) << why;
  // Moved by the node, then x mirrored: glTF is right-handed, the engine left-handed.
  ASSERT_EQ(mesh->vertexCount(), 3);
  EXPECT_EQ(mesh->vertices()[0], (Vector3{-1, 2, 3}));
  // (1, 0, 0) moves to (2, 2, 3) and is then mirrored to (-2, 2, 3).
  EXPECT_EQ(mesh->vertices()[1], (Vector3{-2, 2, 3}));
  EXPECT_EQ(mesh->vertices()[2], (Vector3{-1, 3, 3}));
  // The index order stays as stored; the mirroring itself turns the winding round.
  EXPECT_EQ(mesh->triangles(), (std::vector<uint32_t>{0, 1, 2}));
  // Byte colours are normalised and multiplied by the material's base colour.
  EXPECT_FLOAT_EQ(mesh->colors()[0].r, 0.5f);
  EXPECT_FLOAT_EQ(mesh->colors()[1].g, 1.0f);
  EXPECT_FLOAT_EQ(mesh->colors()[1].r, 0.0f);
  EXPECT_FLOAT_EQ(mesh->colors()[2].b, 1.0f);
}

TEST(ModelFile, RefusesBrokenFilesWithAReasonInsteadOfReadingPastThem) {
  // Each case spoils one thing. Byte 48 is the low byte of the first index, so 7 points past three
  // vertices; 300 positions need 3600 bytes where the view has 36; a view of 4000 bytes overruns
  // the 56-byte buffer; and a node that is its own child would be walked without end unless Load
  // notices.
  const struct {
    const char* what;
    void (*breakIt)(TriangleFile&);
  } cases[] = {
      {"an index past the vertices", [](TriangleFile& f) { f.bin[48] = 7; }},
      {"an accessor longer than its view", [](TriangleFile& f) { f.doc["accessors"][0]["count"] = 300; }},
      {"a buffer view past its buffer", [](TriangleFile& f) { f.doc["bufferViews"][1]["byteLength"] = 4000; }},
      {"a node naming a missing mesh", [](TriangleFile& f) { f.doc["nodes"][0]["mesh"] = 5; }},
      {"no triangles at all", [](TriangleFile& f) { f.doc["scenes"][0]["nodes"] = nlohmann::json::array(); }},
      {"a node that is its own child", [](TriangleFile& f) { f.doc["nodes"][0]["children"] = {0}; }},
  };
  for (const auto& c : cases) {
    TempDir dir;
    TriangleFile file;
    c.breakIt(file);
    std::string why;
    EXPECT_FALSE(ModelFile::Load(file.Write(dir), &why)) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
  }
  TempDir dir;
  std::ofstream(dir.path() / "junk.gltf") << "{ not json";
  std::string why;
  EXPECT_FALSE(ModelFile::Load((dir.path() / "junk.gltf").string(), &why));
  EXPECT_FALSE(ModelFile::Load((dir.path() / "missing.gltf").string(), &why));
  EXPECT_FALSE(why.empty());
}

// Every shipped model loads, differs from the others, and stays within the scooper's blade:
// the width of the blade, standing on the ground.
TEST(ModelFile, EveryShippedModelLoadsDistinctWithinTheBladesWidth) {
  const DataNode list = DataNode::LoadFile(std::string(BRIMFOLD_SOURCE_DIR) + "/assets/scene/vehicles.json");
  const DataNode entries = list["vehicles"];
  // Guards against a short or empty list, with which the loop would prove little or nothing.
  ASSERT_GE(entries.size(), 48u);
  std::set<std::vector<uint32_t>> looks;
  for (size_t k = 0; k < entries.size(); ++k) {
    const std::string path = std::string(BRIMFOLD_SOURCE_DIR) + "/assets/" + entries[k]["model"].AsString();
    std::string why;
    const auto mesh = ModelFile::Load(path, &why);
    ASSERT_TRUE(mesh) << path << ": " << why;
    // The start values lie far outside the expected range, so the first vertex replaces them, and
    // a mesh without vertices fails the checks below.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f;
    for (const Vector3& v : mesh->vertices()) {
      minX = std::min(minX, v.x), maxX = std::max(maxX, v.x), minY = std::min(minY, v.y);
    }
    EXPECT_NEAR(minX, -2.1f, 1e-3f) << path;
    EXPECT_NEAR(maxX, 2.1f, 1e-3f) << path;
    EXPECT_NEAR(minY, 0.0f, 1e-3f) << path;
    // Two models count as alike when their packed vertex colours match in order, whatever their
    // shapes.
    looks.insert(mesh->packedColors());
  }
  EXPECT_EQ(looks.size(), entries.size()) << "two models look the same";
}
