/*
 * Checks the data that rendering is fed with: built-in meshes, mesh and material copies, shaders
 * found by name, PNG encoding and the registry of named textures. The tests need no scene, and
 * only the texture test starts an engine. A copied mesh shares its geometry id until its vertices
 * change, so it can still batch, while a copied material has an id of its own from the start.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/PixelBuffer.h"
#include "platform/runtime/Engine.h"

TEST(Mesh, BlockHasFourOutwardVerticesPerFace) {
  const auto block = Mesh::CreateBlock();
  ASSERT_EQ(block->vertexCount(), 24);
  // 6 faces * 2 triangles * 3 corners = 36. Faces share no vertices, as each needs its own normal.
  ASSERT_EQ(block->triangles().size(), 36u);
  // Each group of the vertex order table lies on one face, and its normal points out.
  const struct {
    int vertices[4];
    Vector3 normal;
  } faces[] = {{{0, 1, 2, 3}, {0, 0, 1}},      {{4, 5, 8, 9}, {0, 1, 0}},      {{6, 7, 10, 11}, {0, 0, -1}},
               {{12, 13, 14, 15}, {0, -1, 0}}, {{16, 17, 18, 19}, {-1, 0, 0}}, {{20, 21, 22, 23}, {1, 0, 0}}};
  for (const auto& f : faces)
    for (int v : f.vertices) {
      EXPECT_EQ(block->normals()[v], f.normal) << "vertex " << v;
      // The block is centred on the origin with side 1, so each face lies 0.5 along its normal.
      EXPECT_FLOAT_EQ(Vector3::Dot(block->vertices()[v], f.normal), 0.5f) << "vertex " << v;
    }
}

TEST(Mesh, QuadKeepsLowerCornersFirstAndSecond) {
  const auto quad = Mesh::CreateQuad();
  ASSERT_EQ(quad->vertexCount(), 4);
  // The lower corners are at indices 0 and 2, the upper ones at 1 and 3.
  EXPECT_LT(quad->vertices()[0].y, 0);
  EXPECT_LT(quad->vertices()[2].y, 0);
  EXPECT_GT(quad->vertices()[1].y, 0);
  EXPECT_GT(quad->vertices()[3].y, 0);
}

TEST(Mesh, CopiesShareGeometryButNotColours) {
  const auto original = Mesh::CreateBlock();
  Mesh copy = *original;
  copy.SetColors(std::vector<Color>(24, Color::red()));
  EXPECT_EQ(copy.geometryId(), original->geometryId());  // still batch together
  EXPECT_EQ(original->colors()[0], Color::white());
  // Packed with red in the lowest byte and alpha in the highest.
  EXPECT_EQ(copy.packedColors()[5], 0xff0000ffu);

  // New vertices must bring a new geometry id, or the copy would be batched with a shape it no
  // longer has.
  copy.SetVertices(std::vector<Vector3>(24, Vector3::one()));
  EXPECT_NE(copy.geometryId(), original->geometryId());
  EXPECT_EQ(original->vertices()[0], Vector3(0.5f, -0.5f, 0.5f));
}

TEST(Mesh, ColourListsAreFittedToTheVertexCount) {
  Mesh m = *Mesh::CreateQuad();
  // One colour for four vertices: the rest of the list is filled with white.
  m.SetColors({Color::red()});
  ASSERT_EQ(m.colors().size(), 4u);
  EXPECT_EQ(m.colors()[0], Color::red());
  EXPECT_EQ(m.colors()[3], Color::white());
}

TEST(Material, CopyTakesShaderAndPropertiesAndStaysIndependent) {
  Material asset(Shader::Find("Brimfold/Rim"));
  asset.SetColor(Color::red());
  asset.SetFloat("_RimPower", 4);
  asset.SetMainTextureScale({32, 24});
  Material copy(asset);
  EXPECT_EQ(copy.shader(), asset.shader());
  EXPECT_EQ(copy.color(), Color::red());
  EXPECT_FLOAT_EQ(copy.GetFloat("_RimPower"), 4);
  EXPECT_EQ(copy.mainTextureScale(), Vector2(32, 24));
  EXPECT_NE(copy.id(), asset.id());
  copy.SetColor(Color::blue());
  EXPECT_EQ(asset.color(), Color::red());
}

TEST(Material, ShaderDeclaresItsProperties) {
  const struct {
    const char* shader;
    const char* property;
    bool has;
  } cases[] = {{"Brimfold/Gradient", "_ColorTop", true}, {"Brimfold/Gradient", "_ColorMid", true},
               {"Brimfold/Gradient", "_Color", true},    {"Brimfold/Lit", "_ColorTop", false},
               {"Brimfold/Lit", "_Color", true},         {"Brimfold/Particle", "_RimColor", false}};
  for (const auto& c : cases)
    EXPECT_EQ(Material(Shader::Find(c.shader)).HasProperty(c.property), c.has) << c.shader << " " << c.property;
  EXPECT_EQ(Shader::Find("Brimfold/NoSuchShader"), nullptr);
}

TEST(Material, SwappingShaderKeepsSetValuesAndRestoringUndoesIt) {
  Material instance;
  const Material backup(instance);
  instance.SetColor(Color::green());
  instance.SetShader(Shader::Find("Brimfold/Rim"));
  EXPECT_EQ(instance.color(), Color::green());
  EXPECT_TRUE(instance.HasProperty("_RimColor"));
  // Restore: the backup's shader and all its properties.
  instance.SetShader(backup.shader());
  // Needed after SetShader, which keeps set values: without this the green would remain.
  instance.CopyPropertiesFromMaterial(backup);
  EXPECT_EQ(instance.shader()->kind(), Shader::Kind::Lit);
  EXPECT_EQ(instance.color(), Color::white());
}

TEST(Material, TransparencyFollowsTheRenderQueue) {
  Material m;
  EXPECT_FALSE(m.isTransparent());
  m.SetRenderQueue(3000);
  EXPECT_TRUE(m.isTransparent());
  // Here the shader alone makes the material transparent, with no queue set.
  EXPECT_TRUE(Material(Shader::Find("Brimfold/Particle")).isTransparent());
}

TEST(PixelBuffer, EncodesPngWithItsSize) {
  PixelBuffer px{3, 2, 4, std::vector<uint8_t>(3 * 2 * 4, 200)};
  const auto png = px.EncodeToPNG();
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png[1], 'P');
  // A PNG starts with 8 signature bytes, then the 4-byte length and 4-byte type of the first
  // chunk, so the width fills bytes 16 to 19 and the height 20 to 23.
  EXPECT_EQ(png[19], 3);  // width, big-endian
  EXPECT_EQ(png[23], 2);  // height
  EXPECT_TRUE(PixelBuffer{}.EncodeToPNG().empty());
  EXPECT_EQ(px.WithoutAlpha().bytes.size(), 18u);
}

TEST(Texture, NamedPicturesLastForOneEngine) {
  EngineOptions o;
  o.openSettings = false;
  auto first = std::make_unique<Engine>(o);
  auto icon = std::make_shared<Texture>(2, 2);
  Texture::Register("char_3", icon);
  EXPECT_EQ(Texture::Find("char_3"), icon);
  EXPECT_EQ(Texture::Find("char_4"), nullptr);
  // icon still holds the texture, so the null found later comes from the registry having dropped
  // the name, not from a freed picture.
  first.reset();
  Engine second(o);
  EXPECT_EQ(Texture::Find("char_3"), nullptr);
}
