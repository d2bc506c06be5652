#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "control/GameData.h"
#include "control/NewJoyStick.h"
#include "control/WiperController.h"
#include "level/Level_Creator.h"
#include "level/boundary.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "presentation/Quality_Manager.h"
#include "scene/GameScene.h"
#include "support/HeadlessFixture.h"

namespace {
// The shipped scene on level 1, in play, steered with scripted touches.
class SteeringOnTheBoard : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    GameData::isStarted = false;
    GameScene::Build(scene());
    Advance(1);
    GameData::isStarted = true;
    NewJoyStick::isJoyStickEnabled = true;
    WiperController::isNormalSensitivity = true;
    wiper().UpdateSensitivitySet();
    const Level_Creator& lc = *Level_Creator::instance;
    halfWidth = lc.board.levelWidth * lc.board.cubeScale * 0.5f;
    halfDepth = lc.board.levelHeight * lc.board.cubeScale * 0.5f;
    halfWall = lc.board.boundyRef->LeftMargin * lc.board.cubeScale * 0.5f;
    // The walls against the scooper alone: loose cubes pinned between them are another test's.
    for (Transform* cube : lc.board.GeneratedCubeParent->transform().children()) scene().Destroy(cube->gameObject());
    Frames(1);
  }
  void TearDown() override {
    GameData::isStarted = false;
    HeadlessFixture::TearDown();
  }
  WiperController& wiper() { return *WiperController::instance; }

  // The screen's touch area passes press and release on to the joystick and the scooper.
  void FingerDown(float x, float y) {
    Press(x, y);
    Frames(1);
  }
  void FingerUp(float x, float y) {
    Release(x, y);
    Frames(1);
  }
  // One frame with the finger moved by (dx, dy); checks the walls held.
  void MoveFinger(float& x, float& y, float dx, float dy) {
    x += dx;
    y += dy;
    Drag(x, y);
    Frames(1);
    ExpectInsideTheWalls();
  }

  // How far the scooper's furthest collider corner reaches past the inner wall faces
  // (negative: clear of them), per axis.
  Vector2 Reach() const {
    Vector2 most{-1e9f, -1e9f};
    const Transform& t = WiperController::instance->transform();
    for (const BoxCollider* box : t.gameObject().GetComponents<BoxCollider>()) {
      for (int corner = 0; corner < 8; ++corner) {
        const Vector3 h = box->size() * 0.5f;
        const Vector3 local =
            box->center() + Vector3{corner & 1 ? h.x : -h.x, corner & 2 ? h.y : -h.y, corner & 4 ? h.z : -h.z};
        const Vector3 p = t.TransformPoint(local);
        most.x = std::max(most.x, std::fabs(p.x) - halfWidth);
        most.y = std::max(most.y, std::fabs(p.z) - halfDepth);
      }
    }
    return most;
  }
  void ExpectInsideTheWalls() {
    const Vector2 r = Reach();
    // A turn against a wall may swing a corner into it for a step or two before the contact
    // pushes it back; past half the wall's thickness the contact would push it out instead.
    ASSERT_LT(r.x, halfWall) << "into a side wall at x " << wiper().rb->position().x;
    ASSERT_LT(r.y, halfWall) << "into an end wall at z " << wiper().rb->position().z;
  }

  float halfWidth = 0, halfDepth = 0, halfWall = 0;
};

TEST_F(SteeringOnTheBoard, ScriptedDragReachesTheFarSideWithoutPassingTheWall) {
  ASSERT_GT(halfDepth, 10);
  float x = 540, y = 150;
  FingerDown(x, y);
  // An even drag up the screen at 1200 px/s: the scooper drives toward the far wall.
  double reached = -1;
  for (int frame = 0; frame < 180; ++frame) {
    MoveFinger(x, y, 0, y < 1800 ? 20 : 0);
    if (reached < 0 && Reach().y > -1.0f && wiper().rb->position().z > 0) reached = (frame + 1) / 60.0;
  }
  FingerUp(x, y);
  EXPECT_GT(reached, 0) << "stopped at z " << wiper().rb->position().z
                        << (wiper().currentSet == &wiper().lowSet ? " low" : " normal");
  EXPECT_LT(reached, 2.0);
  for (int frame = 0; frame < 60; ++frame) {
    Frames(1);
    ExpectInsideTheWalls();
  }
}

TEST_F(SteeringOnTheBoard, FastStrokesAtEveryWallAndALongFrameNeverTunnel) {
  // Strokes of 1500 px in a quarter of a second, in eight directions, each held against the
  // wall: full force, snap turns on every reversal, and one 5 s frame mid-stroke; at the
  // physics steps of the quality profiles (60 and 30 per second).
  for (int strokes = 0; strokes < 32; ++strokes) {
    const int stroke = strokes % 16;
    if (stroke == 0) {
      Time::fixedDeltaTime = strokes == 0 ? 1.0f / 60 : 1.0f / 30;
      Quality_Manager::onProfileApplied->Invoke();
    }
    const float a = stroke * 3.0f * Mathf::PI / 8.0f;  // visits every direction twice
    SCOPED_TRACE(strokes);
    float x = 540, y = 960;
    FingerDown(x, y);
    for (int frame = 0; frame < 15; ++frame) {
      if (stroke == 5 && frame == 7) engine->Frame(5.0);
      MoveFinger(x, y, std::sin(a) * 100, std::cos(a) * 100);
    }
    for (int frame = 0; frame < 40; ++frame) MoveFinger(x, y, 0, 0);
    FingerUp(x, y);
  }
}
}  // namespace
