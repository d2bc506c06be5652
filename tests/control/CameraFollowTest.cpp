/*
 * Tests two camera components in small hand-built scenes, then the framing of the full game scene.
 * The follow tests move a target and compare the camera's position axis by axis. The aspect tests
 * set the screen size and read back the field of view. The last test restarts the engine for each
 * screen size and projects the board's corners into the viewport.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ControlFixture.h"
#include "control/Smart_Camea_Aspect.h"
#include "control/camFollow.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"

namespace {
class CameraFollow : public HeadlessFixture {
 protected:
  // A camera at (2, 10, −8) following a target at the origin on the given axes.
  camFollow& Rig(bool x, bool y, bool z, bool local = false) {
    // Positions and axis flags are set before EndLoad because the camera measures its offset to
    // the target when it starts. With the target at the origin, that offset is (2, 10, −8).
    scene().BeginLoad();
    target = &scene().CreateObject("Target");
    GameObject& cam = scene().CreateObject("Camera");
    cam.transform().SetPosition({2, 10, -8});
    camFollow& f = cam.AddComponent<camFollow>();
    f.Player = &target->transform();
    f.XFollow = x;
    f.YFollow = y;
    f.ZFollow = z;
    f.isLocal = local;
    scene().EndLoad();
    return f;
  }
  GameObject* target = nullptr;
};

TEST_F(CameraFollow, FollowedAxesKeepTheirOffsetAndTheOthersStay) {
  const struct {
    bool x, y, z;
  } cases[] = {{false, false, true}, {true, false, false}, {true, true, true}, {false, false, false}};
  for (const auto& c : cases) {
    camFollow& f = Rig(c.x, c.y, c.z);
    target->transform().SetPosition({5, 1, 12});
    Advance(5);  // eased there: 3.5 per second of the smoothed frame time
    const Vector3 p = f.transform().position();
    // A followed axis ends at target plus offset: 5 + 2 = 7, 1 + 10 = 11 and 12 − 8 = 4. The
    // others keep their starting value.
    EXPECT_NEAR(p.x, c.x ? 7 : 2, 1e-3f);
    EXPECT_NEAR(p.y, c.y ? 11 : 10, 1e-3f);
    EXPECT_NEAR(p.z, c.z ? 4 : -8, 1e-3f);
    // All cases share one scene, so both objects must go before Rig builds the next pair.
    scene().DestroyImmediate(f.gameObject());
    scene().DestroyImmediate(*target);
  }
}

TEST_F(CameraFollow, EasesRatherThanSnapsAndResetsToItsStart) {
  camFollow& f = Rig(false, false, true);
  target->transform().SetPosition({0, 0, 10});
  Frames(1);
  // The goal moved from −8 to 2. One frame covers about 0.58 of those 10 units, giving roughly
  // −7.42, inside the bounds of −8 and −7.
  const float z = f.transform().position().z;
  EXPECT_GT(z, -8);
  EXPECT_LT(z, -8 + 10 * 0.1f);  // one frame covers 3.5 × 1/60 of the way
  // Takes effect at once, without a frame. The new offset is −8 − 10 = −18, so the camera does not
  // drift after the target's earlier move.
  f.ResetCamera();
  EXPECT_EQ(f.transform().position(), Vector3(2, 10, -8));
  EXPECT_FLOAT_EQ(f.Zdiff, -18);  // measured again against the moved target
}

class CameraAspect : public HeadlessFixture {
 protected:
  // Each calibration point packs the aspect ratio in x and the field of view in y. The screen size
  // is set first because the component reads it while loading.
  Smart_Camea_Aspect& Build(int w, int h, Vector2 higher, Vector2 lower) {
    Screen::width = w;
    Screen::height = h;
    scene().BeginLoad();
    GameObject& cam = scene().CreateObject("Camera");
    cam.AddComponent<Camera>();
    Smart_Camea_Aspect& a = cam.AddComponent<Smart_Camea_Aspect>();
    a.Higher_Aspect_Ratio = higher.x;
    a.Higher_Aspect_FOV = higher.y;
    a.Lower_Aspect_Ratio = lower.x;
    a.Lower_Aspect_FOV = lower.y;
    scene().EndLoad();
    return a;
  }
};

// The two points give a slope of (60 − 70) / (2 − 1.5) = −20 degrees per unit of aspect, long side
// over short. So 1.75 gives 65, and 2.25, beyond the calibrated range, continues the line to 55
// instead of being clamped.
TEST_F(CameraAspect, FieldOfViewLineThroughTheCalibrationPoints) {
  const struct {
    int w, h;
    float aspect, fov;
  } cases[] = {
      {1080, 2160, 2.0f, 60},  {2160, 1080, 2.0f, 60},  // either orientation
      {1000, 1750, 1.75f, 65}, {1000, 2250, 2.25f, 55}, {1000, 1500, 1.5f, 70},
  };
  for (const auto& c : cases) {
    Smart_Camea_Aspect& a = Build(c.w, c.h, {2.0f, 60}, {1.5f, 70});
    EXPECT_FLOAT_EQ(a.currentAspet, c.aspect);
    EXPECT_NEAR(a.cam->fieldOfView, c.fov, 1e-4f) << c.w << "x" << c.h;
    scene().DestroyImmediate(a.gameObject());
  }
  EXPECT_TRUE(Log::Contains("CURRENT ASPECT2"));
}

TEST_F(CameraAspect, ResizedWindowIsFramedAgain) {
  Smart_Camea_Aspect& a = Build(1080, 2160, {2.0f, 60}, {1.5f, 70});
  // Nothing is rebuilt here: the component must notice the new size by itself within one frame.
  Screen::width = 1000;
  Screen::height = 1500;
  Frames(1);
  EXPECT_FLOAT_EQ(a.currentAspet, 1.5f);
  EXPECT_NEAR(a.cam->fieldOfView, 70, 1e-4f);
}

// The shipped rig: the scooper at its start and the board's walls in view on common screens.
class ShippedCameraRig : public ControlFixture {};

TEST_F(ShippedCameraRig, FramesTheBoardAndTheScooperOnCommonScreens) {
  const struct { int w, h; } screens[] = {{1080, 1920}, {1080, 2340}, {1536, 2048}, {1920, 1080}};
  for (const auto& s : screens) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    // The screen size is an engine start option, so the engine started by the fixture has to be
    // replaced for each screen.
    StopEngine();
    EngineOptions options;
    options.screenWidth = s.w;
    options.screenHeight = s.h;
    StartEngine(options);
    BuildScene();
    Camera& cam = *Camera::main();
    // The board of the first levels: 20 cells wide with its 2-cell walls, 26 deep.
    for (const Vector3 corner : {Vector3{-12, 0.5f, -13}, Vector3{12, 0.5f, -13}, Vector3{-12, 0.5f, 13},
                                 Vector3{12, 0.5f, 13}, WiperController::startPosition.value()}) {
      // Viewport coordinates run from 0 to 1 across the screen. The tighter vertical limits keep
      // the board clear of the top and bottom edges.
      const Vector3 v = cam.WorldToViewportPoint(corner);
      EXPECT_GE(v.x, 0) << corner.x << "," << corner.z;
      EXPECT_LE(v.x, 1) << corner.x << "," << corner.z;
      EXPECT_GE(v.y, 0.05f) << corner.x << "," << corner.z;
      EXPECT_LE(v.y, 0.9f) << corner.x << "," << corner.z;
    }
    // The near corners come close to the screen's sides on portrait screens: the board fills
    // the width.
    if (s.h > s.w) {
      // The checks above would also pass with a camera much too far away; this one fails if the
      // board shrinks towards the middle.
      EXPECT_LT(cam.WorldToViewportPoint({-12, 0.5f, -13}).x, 0.12f);
    }
  }
}
}  // namespace
