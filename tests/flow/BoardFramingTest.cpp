#include <gtest/gtest.h>

#include "control/BoardFraming.h"
#include "control/GameData.h"
#include "control/camFollow.h"
#include "level/Level_Creator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "scene/GameScene.h"
#include "store/Level_UI_Manager.h"
#include "support/HeadlessFixture.h"

namespace {
// The shipped scene on screens of every supported shape.
class BoardFramingTest : public HeadlessFixture {
 protected:
  void Build(int w, int h) {
    EngineOptions options;
    options.screenWidth = w;
    options.screenHeight = h;
    StartEngine(options);
    GameData::isStarted = false;
    GameScene::Build(scene());
    Advance(1);
  }
  void TearDown() override {
    GameData::isStarted = false;
    HeadlessFixture::TearDown();
  }
  BoardFraming& framing() { return *Camera::main()->GetComponent<BoardFraming>(); }
  // The board's rectangle on the screen with the camera where it is now.
  void Rect(Vector2& min, Vector2& max) { framing().Project(Camera::main()->transform().position(), min, max); }
  float Scale() {
    for (const Canvas* c : Canvas::All())
      if (c->isRootCanvas()) return c->scaleFactor();
    return 1;
  }
};

struct Shape {
  int w, h;
  float minWidthShare;  // of the screen's width the board spans at least
};

class BoardFramingShapes : public BoardFramingTest, public ::testing::WithParamInterface<Shape> {};

// Portrait phones and tablets fill the width; a landscape screen is bound by its height.
INSTANTIATE_TEST_SUITE_P(Screens, BoardFramingShapes,
                         ::testing::Values(Shape{1080, 1920, 0.9f}, Shape{1080, 2340, 0.9f}, Shape{1536, 2048, 0.85f},
                                           Shape{1920, 1080, 0.2f}),
                         [](const auto& info) { return std::to_string(info.param.w) + "x" + std::to_string(info.param.h); });

// Boards of both worlds, small and large; the HUD's label names the board on the screen.
TEST_P(BoardFramingShapes, TheBoardFillsTheWidthBetweenTheHudAndTheBanner) {
  using World = Level_Creator::_WORLDTYPE;
  const Shape s = GetParam();
  Build(s.w, s.h);
  const std::pair<World, int> boards[] = {
      {World::NORMAL, 1}, {World::NORMAL, 12}, {World::NORMAL, 40}, {World::CHRISTMAS, 1}, {World::CHRISTMAS, 12}};
  for (const auto& [world, level] : boards) {
    SCOPED_TRACE(testing::Message() << (world == World::NORMAL ? "NORMAL " : "CHRISTMAS ") << level);
    Level_UI_Manager::instance->Select_Click(world, level);
    Advance(2);
    GameObject* label = scene().Find("Canvas/Gameplay/LevelLabel");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<Label>()->text, "LEVEL " + std::to_string(level));
    Vector2 lo, hi;
    Rect(lo, hi);
    const float W = static_cast<float>(s.w), H = static_cast<float>(s.h);
    EXPECT_GE(lo.x, 0.02f * W);
    EXPECT_LE(hi.x, 0.98f * W);
    EXPECT_GE(hi.x - lo.x, s.minWidthShare * W);
    EXPECT_GE(lo.y, framing().bannerHeight * Scale());  // never under the banner
    EXPECT_LE(hi.y, H - framing().hudHeight * Scale());  // nor under the HUD
    // Centred across, and in the band from top to bottom.
    EXPECT_NEAR((lo.x + hi.x) * 0.5f, W * 0.5f, 2);
    const Vector2 band = framing().Band();
    EXPECT_NEAR((lo.y + hi.y) * 0.5f, (band.x + band.y) * 0.5f, 0.02f * H);
  }
}

TEST_F(BoardFramingTest, TheFollowMovesTheBoardsTopEdgeByAFewPercentAtMost) {
  Build(1080, 1920);
  camFollow& follow = *Camera::main()->GetComponent<camFollow>();
  Vector2 lo, hi;
  framing().Project(follow.initialCamPos, lo, hi);
  const float restTop = hi.y;
  // A stand-in for the scooper far past either end of the board.
  GameObject& probe = scene().CreateObject("Probe");
  follow.Player = &probe.transform();
  for (float z : {-200.0f, 200.0f}) {
    probe.transform().SetPosition({0, 0, z});
    Advance(3);
    Rect(lo, hi);
    EXPECT_LE(std::abs(hi.y - restTop), 0.03f * 1920) << z;
    EXPECT_GE(lo.y, framing().bannerHeight * Scale()) << z;
  }
  // Between the ends the camera goes a share of the way, easing there.
  probe.transform().SetPosition({0, 0, 1});
  Advance(3);
  EXPECT_NEAR(Camera::main()->transform().position().z, follow.initialCamPos->z + follow.followShare * 1, 0.05f);
}
}  // namespace
