#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "presentation/SceneryKeepOut.h"
#include "presentation/glowTween.h"
#include "scene/GameScene.h"
#include "support/HeadlessFixture.h"

namespace {
using BackdropTest = HeadlessFixture;

// The floating cubes of the backdrop never show behind a shown HUD widget: those that would
// shrink away, the others stay full size, and when the widgets go (the menu's logo in play,
// say) the cubes behind them grow back.
TEST_F(BackdropTest, FloatingCubesKeepOutFromBehindTheShownWidgets) {
  GameScene::Build(scene());
  GameObject* sky = scene().Find("Scenery");
  ASSERT_TRUE(sky);
  sky->SetActive(true);
  auto* keepOut = sky->GetComponent<SceneryKeepOut>();
  ASSERT_TRUE(keepOut);
  const auto shownBehind = [&](GameObject& cube, Vector3 fullScale) {
    const Camera* camera = Camera::main();
    const Vector3 at = camera->WorldToScreenPoint(cube.transform().position());
    const Vector3 edge = camera->WorldToScreenPoint(cube.transform().position() +
                                                    camera->transform().right() * fullScale.x * 0.87f);
    return keepOut->Blocked({at.x, at.y}, std::fabs(edge.x - at.x));
  };
  std::vector<Vector3> full;
  for (Transform* t : sky->transform().children()) full.push_back(t->localScale());
  ASSERT_FALSE(full.empty());

  const auto check = [&](const char* where, int& blocked) {
    SCOPED_TRACE(where);
    blocked = 0;
    const auto& cubes = sky->transform().children();
    for (size_t i = 0; i < cubes.size(); ++i) {
      const float share = cubes[i]->localScale().x / full[i].x;
      if (shownBehind(cubes[i]->gameObject(), full[i])) {
        ++blocked;
        EXPECT_LT(share, 0.01f) << "cube " << i << " shows behind a widget";
      } else {
        EXPECT_NEAR(share, 1, 0.001f) << "cube " << i << " is clear but shrunk";
      }
    }
  };
  Frames(60);  // the menu: logo, coin pill, booster
  int onMenu = 0;
  check("menu", onMenu);
  EXPECT_GT(onMenu, 0) << "the fixture should put a cube behind the menu's widgets";

  scene().Find("Canvas/MainMenu")->SetActive(false);
  scene().Find("Canvas/TopBar")->SetActive(false);
  Frames(60);
  int bare = 0;
  check("no widgets", bare);
  EXPECT_EQ(bare, 0);
}

// The shine of a reward button is a soft band: it is out of sight when a sweep starts and
// when it ends, brightest half-way, and it eases in and out of its way across the button.
TEST_F(BackdropTest, TheButtonShineFadesInAndOutAsItSweeps) {
  scene().BeginLoad();
  GameObject& button = scene().CreateObject("Button");
  GameObject& glow = scene().CreateObject("Shine", &button.transform());
  Image& band = glow.AddComponent<Image>();
  band.color = {1, 1, 1, 0.6f};
  auto& shine = button.AddComponent<glowTween>();
  shine.childGlow = &glow;
  shine.offset = 200;
  shine.speed = 0.5f;
  scene().EndLoad();
  shine.StartInstant();
  std::vector<float> alpha, x;
  for (int i = 0; i < 32; ++i) {
    Frames(1);
    alpha.push_back(band.color.a);
    x.push_back(glow.transform().localPosition().x);
  }
  const size_t peak = static_cast<size_t>(std::max_element(alpha.begin(), alpha.end()) - alpha.begin());
  EXPECT_LT(alpha.front(), 0.1f);
  EXPECT_NEAR(alpha[peak], 0.6f, 0.05f);
  EXPECT_GT(peak, 8u);
  EXPECT_LT(peak, 22u);
  const size_t end = static_cast<size_t>(std::find_if(x.begin(), x.end(), [](float v) { return v >= 199.9f; }) - x.begin());
  ASSERT_LT(end, x.size()) << "the sweep reaches the far side";
  EXPECT_LT(alpha[end], 0.02f) << "no hard stop at the far side";
  // Eased: the first step is shorter than one in the middle.
  EXPECT_LT(x[1] - x[0], (x[peak + 1] - x[peak - 1]) * 0.5f);
}
}  // namespace
