/*
 * Checks the camera's conversions between world, viewport and screen points on a 1080 by 1920
 * headless screen. Known points are compared with hand-worked results, and others are sent to the
 * screen and back. The remaining tests cover the pixel size with a target texture and the choice
 * of the main camera.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "support/ExpectNear.h"
#include "support/HeadlessFixture.h"

namespace {
constexpr float kScreenTolerance = 1e-3f;  // screen points are hundreds of pixels
}  // namespace

using CameraProjection = HeadlessFixture;

TEST_F(CameraProjection, PointsAheadLandWhereTheFieldOfViewSays) {
  GameObject& obj = scene().CreateObject("Cam");
  Camera& cam = obj.AddComponent<Camera>();
  cam.fieldOfView = 90;  // tan(45°) = 1: the top edge at distance d is d above the axis
  // A point on the axis lands in the middle of the screen, and its z stays the distance from the
  // camera.
  ExpectNear(cam.WorldToScreenPoint({0, 0, 10}), {540, 960, 10}, kScreenTolerance);
  ExpectNear(cam.WorldToViewportPoint({0, 10, 10}), {0.5f, 1.0f, 10}, kScreenTolerance);
  const float aspect = 1080.0f / 1920.0f;
  // At distance 10 the half width is 10 * 0.5625 = 5.625, so this point lies on the left edge,
  // where viewport x is 0.
  ExpectNear(cam.WorldToViewportPoint({-10 * aspect, 0, 10}), {0, 0.5f, 10}, kScreenTolerance);
}

TEST_F(CameraProjection, ScreenAndWorldRoundTripForMovedCameras) {
  const struct {
    Vector3 position;
    Vector3 euler;
    bool ortho;
  } cameras[] = {{{0, 12, -9}, {53, 0, 0}, false}, {{3, 5, 2}, {30, -40, 10}, false}, {{0, 10, 0}, {90, 0, 0}, true}};
  const Vector3 points[] = {{0, 0, 0}, {1.5f, -0.5f, 2}, {-3, 1, 4}};
  for (const auto& c : cameras) {
    GameObject& obj = scene().CreateObject("Cam");
    Camera& cam = obj.AddComponent<Camera>();
    cam.orthographic = c.ortho;
    cam.fieldOfView = 50;
    obj.transform().SetPosition(c.position);
    obj.transform().SetEulerAngles(c.euler);
    for (Vector3 p : points) {
      const Vector3 s = cam.WorldToScreenPoint(p);
      // The way back works because the screen point's z carries the depth; x and y alone would
      // describe a whole line of points.
      ExpectNear(cam.ScreenToWorldPoint(s), p, kScreenTolerance);
      ExpectNear(cam.ViewportToWorldPoint(cam.WorldToViewportPoint(p)), p, kScreenTolerance);
    }
  }
}

TEST_F(CameraProjection, TargetTextureSetsThePixelSize) {
  Camera& cam = scene().CreateObject("Cam").AddComponent<Camera>();
  EXPECT_EQ(cam.pixelWidth(), 1080);
  cam.targetTexture = std::make_shared<RenderTexture>(256, 128);
  EXPECT_EQ(cam.pixelWidth(), 256);
  EXPECT_FLOAT_EQ(cam.aspect(), 2.0f);
  // The middle of a 256 by 128 texture is (128, 64), so screen points follow the texture and not
  // the screen.
  ExpectNear(cam.ViewportToScreenPoint({0.5f, 0.5f, 1}), {128, 64, 1}, kScreenTolerance);
  // Headless: nothing to render with, and nothing pretends it rendered.
  EXPECT_FALSE(cam.Render());
  EXPECT_TRUE(cam.targetTexture->ReadPixels().empty());
}

TEST_F(CameraProjection, MainIsTheActiveCameraTaggedMain) {
  GameObject& ui = scene().CreateObject("UI Camera");
  ui.AddComponent<Camera>();
  GameObject& main = scene().CreateObject("Main Camera");
  main.tag = "MainCamera";
  Camera& cam = main.AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), &cam);
  main.SetActive(false);
  // The UI camera is still active but lacks the tag, so it does not step in as main. The count
  // below leaves out the inactive camera.
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Camera::allCameras().size(), 1u);
}
