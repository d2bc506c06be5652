#include <gtest/gtest.h>

#include <memory>

#include "platform/render/Material.h"
#include "platform/render/MaterialTween.h"
#include "platform/render/MeshRenderer.h"
#include "support/HeadlessFixture.h"

namespace {
class MaterialTweenTest : public HeadlessFixture {};

// Holds a material of its own, as a board manager keeps the loose-cube material copy.
class MaterialKeeper : public Component {
 public:
  Material material;
};

void ExpectColorNear(Color actual, Color expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-4f);
  EXPECT_NEAR(actual.g, expected.g, 1e-4f);
  EXPECT_NEAR(actual.b, expected.b, 1e-4f);
  EXPECT_NEAR(actual.a, expected.a, 1e-4f);
}
}  // namespace

TEST_F(MaterialTweenTest, NamedColourAndAlphaReachTheirEnds) {
  auto shared = std::make_shared<Material>();
  shared->SetColor("_Color", Color(1, 0, 0, 1));
  shared->SetColor("_ColorTop", Color(0, 0, 0, 1));
  GameObject& cube = scene().CreateObject("Cube");
  auto& renderer = cube.AddComponent<MeshRenderer>(shared);

  MaterialTween::ColorTo(renderer, "_ColorTop", Color(0, 1, 0, 0.5f), 0.5f).SetEase(Ease::Linear);
  Tween fade = MaterialTween::Fade(renderer, 0.2f, 0.5f).SetEase(Ease::Linear);
  Advance(0.25);
  ExpectColorNear(shared->GetColor("_ColorTop"), Color(0, 0.5f, 0, 0.75f));
  // A fade keeps the colour and moves alpha alone, even when the colour changes meanwhile.
  shared->SetColor("_Color", Color(0, 0, 1, shared->color().a));
  Advance(0.3);
  ExpectColorNear(shared->GetColor("_ColorTop"), Color(0, 1, 0, 0.5f));
  ExpectColorNear(shared->color(), Color(0, 0, 1, 0.2f));
  EXPECT_FALSE(fade.IsActive());

  // A renderer given another material part-way tweens the one it now draws with.
  auto other = std::make_shared<Material>();
  other->SetColor(Color(1, 1, 1, 1));
  MaterialTween::ColorTo(renderer, Color(0, 0, 0, 1), 0.4f).SetEase(Ease::Linear);
  Advance(0.1);
  renderer.sharedMaterial = other;
  const Color before = shared->color();
  Advance(0.4);
  EXPECT_EQ(shared->color(), before);
  ExpectColorNear(other->color(), Color(0, 0, 0, 1));

  // With a copy of its own, one object changes alone.
  GameObject& twin = scene().CreateObject("Twin");
  twin.AddComponent<MeshRenderer>(other);
  renderer.material();
  MaterialTween::ColorTo(renderer, Color(1, 1, 0, 1), 0.1f);
  Advance(0.2);
  ExpectColorNear(renderer.sharedMaterial->color(), Color(1, 1, 0, 1));
  ExpectColorNear(other->color(), Color(0, 0, 0, 1));

  // A hidden object's material still fades (a board overlay is hidden, then faded out).
  cube.SetActive(false);
  MaterialTween::Fade(renderer, 0, 0.01f);
  Advance(0.05);
  EXPECT_FLOAT_EQ(renderer.sharedMaterial->color().a, 0);
}

TEST_F(MaterialTweenTest, TweensDieWithTheirOwner) {
  auto shared = std::make_shared<Material>();
  shared->SetColor(Color(1, 1, 1, 1));
  GameObject& cube = scene().CreateObject("Cube");
  auto& renderer = cube.AddComponent<MeshRenderer>(shared);
  Tween byRenderer = MaterialTween::Fade(renderer, 0, 1);

  GameObject& manager = scene().CreateObject("Manager");
  auto& keeper = manager.AddComponent<MaterialKeeper>();
  keeper.material.SetColor("_Color", Color::white());
  // The loose-cube look: white to grey and back, without end.
  Tween pulse = MaterialTween::ColorTo(keeper, keeper.material, "_Color", Color(0.5f, 0.5f, 0.5f, 1), 0.3f)
                    .SetLoops(-1, LoopType::Yoyo)
                    .SetDelay(0.15f);
  Advance(0.3);
  EXPECT_LT(keeper.material.color().r, 1.0f);

  // A shared material the owner lets go of part-way is no longer written, and the owner's
  // other tweens carry on.
  auto overlay = std::make_shared<Material>();
  overlay->SetColor(Color(1, 1, 1, 1));
  std::weak_ptr<Material> overlayGone = overlay;
  Tween overlayFade = MaterialTween::Fade(keeper, overlay, "_Color", 0.4f, 0.25f);
  Tween overlayTint = MaterialTween::ColorTo(keeper, overlay, "_Color", Color::black(), 0.25f);
  Advance(0.1);
  overlay.reset();
  ASSERT_TRUE(overlayGone.expired());
  Advance(0.1);
  EXPECT_TRUE(pulse.IsActive());

  scene().Destroy(cube);
  scene().Destroy(manager);
  const Color left = shared->color();
  Advance(0.2);
  EXPECT_FALSE(byRenderer.IsActive());
  EXPECT_FALSE(pulse.IsActive());
  EXPECT_FALSE(overlayFade.IsActive());
  EXPECT_FALSE(overlayTint.IsActive());
  EXPECT_EQ(shared->color(), left) << "the material outlives the renderer and is no longer written";
}
