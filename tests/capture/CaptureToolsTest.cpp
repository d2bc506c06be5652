/*
 * Exercises the components that write screen and icon pictures, the mockup overlay and the preview
 * spin in a headless engine. A fake graphics backend hands out known pixels, so the tests can load
 * the written files back from the data folder and compare colour and alpha. A capture is asked for
 * by a call and carried out in the frames that follow, so frames must run before files, counters
 * or the log are looked at.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "capture/IconRender.h"
#include "capture/MockupImage.h"
#include "capture/Render_Character.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/ImageFile.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/OpacityGroup.h"
#include "presentation/prviewobjectRotate.h"
#include "support/HeadlessFixture.h"

namespace {
// Stands in for the GPU: the screen is opaque blue, a camera renders a picture whose left half
// is transparent and whose right half is opaque red.
class FakeGraphics : public GraphicsBackend {
 public:
  bool RenderCamera(Camera& camera) override {
    RenderTexture& target = *camera.targetTexture;
    PixelBuffer px{target.width(), target.height(), 4, {}};
    for (int y = 0; y < px.height; ++y)
      for (int x = 0; x < px.width; ++x) {
        // For a target 6 wide, columns 0 to 2 are transparent and 3 to 5 are red.
        const bool right = x >= px.width / 2;
        px.bytes.insert(px.bytes.end(), {uint8_t(right ? 255 : 0), 0, 0, uint8_t(right ? 255 : 0)});
      }
    target.StorePixels(std::move(px));
    ++rendered;
    return true;
  }
  PixelBuffer ReadScreen(bool withAlpha) override {
    PixelBuffer px{8, 4, 4, {}};
    // The 32 pixels must match the 8 by 4 size given above, four bytes each.
    for (int i = 0; i < 32; ++i) px.bytes.insert(px.bytes.end(), {0, 0, 255, 255});
    return withAlpha ? px : px.WithoutAlpha();
  }
  int drawCallsLastFrame() const override { return 0; }
  int64_t errorCount() const override { return 0; }
  int rendered = 0;
};

class CaptureToolsTest : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    Graphics::SetBackend(&gpu);
  }
  void TearDown() override {
    // Taken out before the engine goes down, since gpu is destroyed with the fixture and the
    // backend is held by pointer.
    Graphics::SetBackend(nullptr);
    HeadlessFixture::TearDown();
  }
  bool Written(const std::string& name) const { return std::filesystem::exists(dataDir.path() / name); }

  FakeGraphics gpu;
};
}  // namespace

// The number in the name is the count before the capture, and a written file raises it by one: 0
// gives Char0.png, 1 gives Char1.png.
TEST_F(CaptureToolsTest, TwoScreenCapturesWriteChar0ThenChar1AndLogTheirPaths) {
  Render_Character& capture = scene().CreateObject("Capture").AddComponent<Render_Character>();
  for (int i = 0; i < 2; ++i) {
    capture.TakeIcon_Render();
    Frames(2);
    EXPECT_FALSE(capture.isRead);
  }
  EXPECT_EQ(capture.count, 2);
  for (const char* name : {"Char0.png", "Char1.png"}) {
    ASSERT_TRUE(Written(name)) << name;
    EXPECT_TRUE(Log::Contains((dataDir.path() / name).string()));
  }
  const std::optional<ImageFile> shot = ImageFile::Load((dataDir.path() / "Char0.png").string());
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width(), 8);
  EXPECT_EQ(shot->GetPixel32(0, 0), (Color32{0, 0, 255, 255}));
}

// With isTranparent set, the picture comes from a render of cam and not from the screen, which
// would be 8 wide, blue and opaque.
TEST_F(CaptureToolsTest, TransparentCaptureRendersTheCameraAloneKeepingAlphaAndItsOwnTarget) {
  GameObject& object = scene().CreateObject("IconCamera");
  Camera& cam = object.AddComponent<Camera>();
  // Held here as well, so the test can tell whether the capture gave the camera its target back.
  const auto own = std::make_shared<RenderTexture>(6, 4);
  cam.targetTexture = own;
  GameObject& models = scene().CreateObject("Models");
  for (const char* name : {"A", "B", "C"}) scene().CreateObject(name, &models.transform()).SetActive(false);
  Render_Character& capture = object.AddComponent<Render_Character>();
  capture.cam = &cam;
  capture.parent = &models.transform();
  capture.namePrefix = "character";
  capture.isTranparent = true;

  capture.TakeIcon_Render();
  EXPECT_EQ(capture.characters.size(), 3u);  // hidden children count too
  Frames(1);
  EXPECT_FALSE(capture.isRead);
  EXPECT_EQ(gpu.rendered, 1);
  EXPECT_EQ(cam.targetTexture, own);
  const std::optional<ImageFile> icon = ImageFile::Load((dataDir.path() / "character_0.png").string());
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->width(), 6);
  EXPECT_EQ(icon->GetPixel32(0, 0).a, 0);
  EXPECT_EQ(icon->GetPixel32(5, 0), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(capture.count, 1);
}

TEST_F(CaptureToolsTest, AnIconOnA1920PixelHighScreenIsNamedAfterTheHeight) {
  ASSERT_EQ(Screen::height.value(), 1920);
  IconRender& icons = scene().CreateObject("Icons").AddComponent<IconRender>();
  icons.TakeIcon_Render();
  Frames(2);
  EXPECT_TRUE(Written("1920Icon0.png"));
  EXPECT_EQ(icons.count, 1);
  EXPECT_FALSE(icons.isRead);
}

// A capture that yields no picture still ends its request, as isRead is false again, but it uses
// up no number.
TEST_F(CaptureToolsTest, WithoutAPictureNothingIsWrittenAndTheNumberStays) {
  Graphics::SetBackend(nullptr);  // headless: nothing is drawn
  Render_Character& capture = scene().CreateObject("Capture").AddComponent<Render_Character>();
  capture.TakeIcon_Render();
  Frames(2);
  EXPECT_FALSE(capture.isRead);
  EXPECT_EQ(capture.count, 0);
  EXPECT_FALSE(Written("Char0.png"));
  EXPECT_TRUE(Log::Contains("nothing was rendered"));
}

// Each call moves currentState on by one, wrapping after five: call 0 gives state 1 at alpha 0.25,
// call 4 gives state 0 at alpha 0. The overlay object stays active even when fully transparent,
// while the mockup camera is switched off there.
TEST_F(HeadlessFixture, MockupOverlayStepsThroughFiveOpacitiesBackToHidden) {
  GameObject& overlay = scene().CreateObject("Overlay");
  overlay.SetActive(false);
  GameObject& mockupCamera = scene().CreateObject("MockupCamera");
  MockupImage& mockup = scene().CreateObject("Mockup").AddComponent<MockupImage>();
  mockup.cGroup = &overlay.AddComponent<OpacityGroup>();
  mockup.mockupCamera = &mockupCamera;
  const float alphas[] = {0.25f, 0.5f, 0.75f, 1.0f, 0.0f};
  for (int call = 0; call < 5; ++call) {
    mockup.UpdateCanavas();
    EXPECT_EQ(mockup.currentState, (call + 1) % 5);
    EXPECT_FLOAT_EQ(mockup.cGroup->alpha, alphas[call]);
    EXPECT_TRUE(overlay.activeSelf());
    EXPECT_EQ(mockupCamera.activeSelf(), call < 4) << "call " << call;
  }
}

// Ten frames at 2 degrees each give 20; a spin scaled by the frame time would end elsewhere.
TEST_F(HeadlessFixture, PreviewSpinsByItsAmountEveryFrameWhateverTheFrameTime) {
  GameObject& model = scene().CreateObject("Preview");
  model.AddComponent<prviewobjectRotate>().rotationAmount = {0, 2, 0};
  Frames(10);
  EXPECT_NEAR(model.transform().localEulerAngles().y, 20, 1e-3f);
}
