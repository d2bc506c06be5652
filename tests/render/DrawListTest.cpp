/*
 * Checks how DrawList::Build turns the scene's renderers into batches for one camera. The fixture
 * looks at the origin from above and behind, and Cube adds objects that start from one shared
 * block mesh. Build fills the opaque and transparent batches; a batch names a run in instances,
 * and an instance points through colorBase into the common colors list. Materials split batches,
 * vertex colours do not.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "support/HeadlessFixture.h"

class DrawListTest : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    GameObject& cam = scene().CreateObject("Main Camera");
    camera = &cam.AddComponent<Camera>();
    cam.transform().SetPosition({0, 10, -10});
    cam.transform().LookAt({0, 0, 0});
  }
  GameObject& Cube(Vector3 at, std::shared_ptr<Material> m, bool ownColours = false) {
    GameObject& o = scene().CreateObject("Cube");
    auto& f = o.AddComponent<MeshFilter>(block);
    // mesh() has to give this filter a mesh of its own, or the colours would land on the shared
    // block. 24 is the block's vertex count.
    if (ownColours) f.mesh().SetColors(std::vector<Color>(24, Color(at.x / 10, 0, 0)));
    o.AddComponent<MeshRenderer>(std::move(m));
    o.transform().SetPosition(at);
    return o;
  }
  std::shared_ptr<Mesh> block = Mesh::CreateBlock();
  Camera* camera = nullptr;
  DrawList list;
};

TEST_F(DrawListTest, CubesBatchByMaterialEvenWithTheirOwnColours) {
  std::vector<std::shared_ptr<Material>> mats;
  for (int i = 0; i < 12; ++i) mats.push_back(std::make_shared<Material>());
  for (int i = 0; i < 2000; ++i) Cube({static_cast<float>(i % 40), 0, static_cast<float>(i / 40)}, mats[i % 12], true);
  list.Build(*camera);
  ASSERT_EQ(list.opaque.size(), 12u);
  EXPECT_EQ(list.drawCallCount(), 12);
  uint32_t total = 0;
  for (const auto& b : list.opaque) {
    // Every instance of a batch is a cube that uses the batch's material.
    total += b.instanceCount;
    for (uint32_t k = b.firstInstance; k < b.firstInstance + b.instanceCount; ++k) {
      const Matrix4x4& m = list.instances[k].model;
      // Row 3 of the matrix holds the position, which gives back the loop index: cube 85 stands at
      // x = 5, z = 2, and 2 * 40 + 5 = 85, so its material is 85 % 12 = 1.
      const int i = static_cast<int>(m.m[3][2]) * 40 + static_cast<int>(m.m[3][0]);
      ASSERT_EQ(b.material, mats[i % 12].get()) << "cube " << i;
    }
  }
  EXPECT_EQ(total, 2000u);
  // Each cube's own colours are uploaded once and addressed by its instance.
  EXPECT_EQ(list.colors.size(), 2000u * 24);
  const auto& first = list.instances[list.opaque[0].firstInstance];
  // The low byte of a packed colour is red: a cube at x = 2 has red 0.2, and 0.2 * 255 + 0.5 =
  // 51.5 gives 51.
  EXPECT_EQ(list.colors[first.colorBase] & 0xff, static_cast<uint32_t>(first.model.m[3][0] / 10 * 255 + 0.5f));
}

TEST_F(DrawListTest, SharedMeshColoursAreStoredOnce) {
  auto mat = std::make_shared<Material>();
  for (int i = 0; i < 50; ++i) Cube({static_cast<float>(i), 0, 0}, mat);
  list.Build(*camera);
  ASSERT_EQ(list.opaque.size(), 1u);
  EXPECT_EQ(list.colors.size(), 24u);
}

TEST_F(DrawListTest, SkipsWhatIsHiddenAndDrawsBlendedBackToFront) {
  auto opaque = std::make_shared<Material>();
  auto glass = std::make_shared<Material>();
  glass->SetRenderQueue(3000);
  Cube({0, 0, 0}, opaque).SetActive(false);
  Cube({1, 0, 0}, opaque).GetComponent<MeshRenderer>()->SetEnabled(false);
  Cube({2, 0, 0}, opaque).layer = 5;
  // Clears bit 5 of the mask, so the cube on layer 5 is left out.
  camera->cullingMask = ~(1 << 5);
  Cube({0, 0, 0}, glass);    // nearer
  Cube({0, 0, 8}, glass);    // farther
  Cube({3, 0, 0}, nullptr);  // no material
  list.Build(*camera);
  EXPECT_TRUE(list.opaque.empty());
  ASSERT_EQ(list.transparent.size(), 1u);
  ASSERT_EQ(list.transparent[0].instanceCount, 2u);
  // The nearer glass cube was created first, so creation order alone would fail here.
  EXPECT_FLOAT_EQ(list.instances[list.transparent[0].firstInstance].model.m[3][2], 8.0f);
}

TEST_F(DrawListTest, PerObjectMaterialOverrideSplitsOnlyThatObject) {
  auto shared = std::make_shared<Material>();
  auto grey = std::make_shared<Material>(Shader::Find("Brimfold/Greyscale"));
  for (int i = 0; i < 5; ++i) Cube({static_cast<float>(i), 0, 0}, shared);
  GameObject& locked = Cube({9, 0, 0}, shared);
  locked.GetComponent<MeshRenderer>()->sharedMaterial = grey;
  list.Build(*camera);
  ASSERT_EQ(list.opaque.size(), 2u);
  // material() gives one renderer its own copy; the others keep the shared one.
  MeshRenderer* r = scene().Find("Cube")->GetComponent<MeshRenderer>();
  // The locked cube is named "Cube" too. Three batches come out only when Find returns one of the
  // other five, since copying grey would still leave two.
  r->material().SetColor(Color::red());
  EXPECT_EQ(shared->color(), Color::white());
  list.Build(*camera);
  EXPECT_EQ(list.opaque.size(), 3u);
}
