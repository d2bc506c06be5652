/*
 * Draws small scenes in a window through GuiFixture and checks the pixels, screen sizes, input
 * events and draw-call counts that result. The picture tests build the stage, place objects, run
 * frames and capture a PixelBuffer, then project world points into it and compare the dominant
 * colour channel or the brightness there, so no reference images are needed. The input tests
 * inject window events and let a component count what Update sees. Settings have to be made before
 * Capture, because it is the captured frame that is judged.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "gui/GuiFixture.h"
#include "platform/core/Input.h"
#include "platform/core/Screen.h"
#include "platform/render/Graphics.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TrailRenderer.h"
#include "presentation/EffectPresets.h"

namespace {
float Luma(Color c) { return c.grayscale(); }

// Adds each edge query as 0 or 1 in every Update, so an event that was lost leaves a total of 0
// and one that was reported in two frames leaves 2.
class PressCounter : public Component {
 public:
  int downs = 0, ups = 0, backs = 0, backReleases = 0, inspectors = 0;
  // Pointer position at the latest press, in Input's coordinates, where y grows upwards from the
  // bottom of the screen.
  Vector3 downAt;
  void Update() override {
    backs += Input::GetKeyDown(KeyCode::Escape);
    backReleases += Input::GetKeyUp(KeyCode::Escape);
    inspectors += Input::GetKeyDown(KeyCode::F1);
    if (Input::GetMouseButtonDown(0)) {
      ++downs;
      downAt = Input::mousePosition();
    }
    if (Input::GetMouseButtonUp(0)) ++ups;
  }
};
}  // namespace

TEST_F(GuiFixture, CubeColoursShowWhereTheirCentresProject) {
  BuildStage();
  // channel is the index of the strongest colour component: 0 red, 1 green, 2 blue. No two cubes
  // share one, so a mirrored or shifted projection finds the wrong channel or none.
  const struct {
    Vector3 at;
    Color color;
    int channel;
  } cubes[] = {
      {{-2, 0, -1}, {0.9f, 0.2f, 0.25f}, 0}, {{2, 0, -1}, {0.2f, 0.8f, 0.3f}, 1}, {{0, 0, 2}, {0.2f, 0.4f, 0.95f}, 2}};
  for (const auto& c : cubes) AddCube(c.at, c.color);
  Frames(2);
  const PixelBuffer frame = Capture();
  ASSERT_EQ(frame.width, Screen::width);
  ASSERT_EQ(frame.height, Screen::height);
  for (const auto& c : cubes) {
    const Color px = PixelAt(frame, c.at + Vector3{0, 0.5f, 0});  // centre of the top face
    EXPECT_EQ(Dominant(px), c.channel) << "cube at x=" << c.at.x << " z=" << c.at.z << " shows " << px.r << "," << px.g
                                       << "," << px.b;
  }
  // Between the cubes the light floor shows.
  EXPECT_EQ(Dominant(PixelAt(frame, {0, -0.5f, -1})), -1);
  // A lack of a dominant channel would fit a black pixel too; the brightness limit tells the light
  // floor from an empty or unlit frame.
  EXPECT_GT(Luma(PixelAt(frame, {0, -0.5f, -1})), 0.6f);
  EXPECT_EQ(Graphics::glErrorCount(), 0);
}

TEST_F(GuiFixture, EndOfFrameReadBackIsThePresentedFrame) {
  BuildStage();
  AddCube({0, 0, 0}, {0.2f, 0.4f, 0.95f});
  PixelBuffer atEnd;
  // The hook runs inside the frame that Capture makes, so both buffers hold the same frame, read
  // at two different moments.
  engine->AddHook(FramePhase::EndOfFrame, [&] { atEnd = Graphics::ReadScreen(false); });
  const PixelBuffer presented = Capture();
  ASSERT_FALSE(atEnd.empty());
  EXPECT_EQ(atEnd.channels, 3);
  // Comparing the raw bytes covers row order and channel layout as well as colour.
  EXPECT_EQ(atEnd.bytes, presented.bytes);
}

TEST_F(GuiFixture, CubesCastShadowsAtEveryShadowResolution) {
  BuildStage();
  Light* sun = Light::main();
  sun->transform().SetEulerAngles({45, 90, 0});  // from -X: shadows fall towards +X
  AddCube({0, 0, 0}, {0.9f, 0.8f, 0.3f});
  // Both points lie on the floor. With the sun at 45 degrees the cube, one unit high, throws a
  // shadow one unit long, from its side at x = 0.5 to x = 1.5; x = 1.0 is the middle of that, and
  // x = -1.5 is on the sunward side.
  const Vector3 shaded{1.0f, -0.5f, 0}, open{-1.5f, -0.5f, 0};
  for (ShadowResolution r :
       {ShadowResolution::Low, ShadowResolution::Medium, ShadowResolution::High, ShadowResolution::VeryHigh}) {
    sun->shadows = LightShadows::Hard;
    sun->SetShadowResolution(r);
    Frames(1);
    const PixelBuffer lit = Capture();
    // The limit is relative to the open floor in the same frame, so it holds whatever the absolute
    // brightness of the lighting is.
    EXPECT_LT(Luma(PixelAt(lit, shaded)), Luma(PixelAt(lit, open)) * 0.85f) << "resolution " << static_cast<int>(r);
  }
  sun->shadows = LightShadows::None;
  const PixelBuffer flat = Capture();
  // With shadows off the two points must nearly match, which proves that the darkness measured
  // above came from the shadow and not from uneven light on the floor.
  EXPECT_NEAR(Luma(PixelAt(flat, shaded)), Luma(PixelAt(flat, open)), 0.06f);
  EXPECT_EQ(Graphics::glErrorCount(), 0);
}

TEST_F(GuiFixture, QualitySettingsChangeTheFrameWithoutErrors) {
  BuildStage();
  AddCube({0, 0, 0}, {0.9f, 0.2f, 0.25f});
  // The order of the cases matters: the resolution is set only for a divisor above 1 and is not
  // put back, so the full-size cases have to come before the halved ones.
  const struct {
    int samples;
    AnisotropicFiltering aniso;
    int divisor;
    bool fog;
  } cases[] = {{0, AnisotropicFiltering::Disable, 1, false},
               {2, AnisotropicFiltering::Enable, 1, true},
               {4, AnisotropicFiltering::ForceEnable, 2, false},
               {8, AnisotropicFiltering::Enable, 2, true}};
  // Read once before the loop, so the second halved case divides the starting size again, whatever
  // SetResolution does to the window.
  const int nativeW = window->windowWidth(), nativeH = window->windowHeight();
  for (const auto& c : cases) {
    QualitySettings::antiAliasing = c.samples;
    QualitySettings::anisotropicFiltering = c.aniso;
    RenderSettings::fog = c.fog;
    if (c.divisor > 1) Screen::SetResolution(nativeW / c.divisor, nativeH / c.divisor, true);
    Frames(1);
    const PixelBuffer frame = Capture();
    EXPECT_EQ(frame.width, nativeW / c.divisor);
    EXPECT_EQ(frame.height, nativeH / c.divisor);
    EXPECT_EQ(Dominant(PixelAt(frame, {0, 0.5f, 0})), 0) << "samples " << c.samples;
  }
  EXPECT_EQ(Graphics::glErrorCount(), 0);
}

TEST_F(GuiFixture, ScreenSizeFollowsTheWindow) {
  BuildStage();
  EXPECT_EQ(Screen::width, 360);
  EXPECT_EQ(Screen::height, 640);
  // The new size is read only after Capture has run a frame, so the test does not demand that
  // Screen changes inside Resize itself.
  window->Resize(300, 500);
  const PixelBuffer frame = Capture();
  EXPECT_EQ(Screen::width, 300);
  EXPECT_EQ(Screen::height, 500);
  EXPECT_EQ(frame.width, 300);
  EXPECT_EQ(frame.height, 500);
}

TEST_F(GuiFixture, BackgroundGradientFillsTheScreenBehindTheBoard) {
  BuildStage();
  // The floor would cover part of the backdrop and hide the gradient's colour in the rows sampled
  // below.
  engine->scene().Find("Floor")->SetActive(false);
  auto gradient = std::make_shared<Material>(Shader::Find("Brimfold/Gradient"));
  gradient->SetColor("_ColorTop", Color(0.1f, 0.2f, 0.9f));
  gradient->SetColor("_ColorMid", Color(0.5f, 0.5f, 0.5f));
  gradient->SetColor("_Color", Color(0.9f, 0.2f, 0.1f));
  RenderSettings::backgroundMaterial = gradient;
  const PixelBuffer frame = Capture();
  // Row 0 is the top of the buffer: row 2 must show the blue of _ColorTop, and the third row from
  // the end the red of _Color.
  EXPECT_EQ(Dominant(frame.At(frame.width / 2, 2)), 2);
  EXPECT_EQ(Dominant(frame.At(frame.width / 2, frame.height - 3)), 0);
}

TEST_F(GuiFixture, MainTextureTilingRepeatsTheTexture) {
  BuildStage();
  // Left half red, right half blue, tiled twice across an unlit quad facing the camera.
  auto tex = std::make_shared<Texture>(4, 1);
  tex->SetPixels({Color::red(), Color::red(), Color::blue(), Color::blue()});
  // Point sampling keeps the edge between red and blue hard; blended texels near it could have no
  // clear dominant channel.
  tex->SetFilterMode(Texture::Filter::Point);
  auto mat = std::make_shared<Material>(Shader::Find("Brimfold/Unlit"));
  mat->SetMainTexture(tex);
  // With a horizontal scale of 2 the texture coordinate runs from 0 to 2 across the quad, so each
  // quarter of the quad shows one half of the texture.
  mat->SetMainTextureScale({2, 1});
  GameObject& quad = engine->scene().CreateObject("Panel");
  quad.AddComponent<MeshFilter>(Mesh::CreateQuad());
  quad.AddComponent<MeshRenderer>(mat);
  quad.transform().SetPosition({0, 3, -3});
  // Sharing the camera's rotation turns the quad square to the view, so its local x axis runs from
  // left to right in the picture.
  quad.transform().SetRotation(camera->transform().rotation());
  quad.transform().SetLocalScale({4, 1, 1});
  const PixelBuffer frame = Capture();
  const Transform& t = quad.transform();
  const int expected[] = {0, 2, 0, 2};  // red, blue, red, blue from left to right
  // The quad spans -0.5 to 0.5 in local x, so the samples at -0.375, -0.125, 0.125 and 0.375 are
  // the middles of its quarters, well away from the colour edges.
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(Dominant(PixelAt(frame, t.TransformPoint({-0.375f + 0.25f * i, 0, 0}))), expected[i]) << "quarter " << i;
}

TEST_F(GuiFixture, MouseAndKeysReachInputOnceWithBottomLeftOrigin) {
  BuildStage();
  auto& counter = engine->scene().CreateObject("Counter").AddComponent<PressCounter>();
  // Press and release are both queued before any frame runs, so a click shorter than a frame must
  // still give one down and one up.
  window->InjectMouse(Input::Phase::Down, 100, 200);
  window->InjectMouse(Input::Phase::Up, 100, 200);
  // One InjectKey call stands for a whole key stroke: the counter expects both a press and a
  // release of Escape from it.
  window->InjectKey(KeyCode::Escape);
  window->InjectKey(KeyCode::F1);
  // More frames than the events need, so that an edge reported a second time would show in the
  // counts.
  Frames(4);
  EXPECT_EQ(counter.backs, 1);
  EXPECT_EQ(counter.backReleases, 1);
  EXPECT_EQ(counter.inspectors, 1);
  EXPECT_EQ(counter.downs, 1);
  EXPECT_EQ(counter.ups, 1);
  EXPECT_FLOAT_EQ(counter.downAt.x, 100.0f);
  // Window events count y from the top and Input from the bottom: in a window 640 high, 200
  // becomes 440.
  EXPECT_FLOAT_EQ(counter.downAt.y, static_cast<float>(Screen::height - 200));
}

TEST_F(GuiFixture, TheFirstFingerIsThePointerAndOthersAreIgnored) {
  BuildStage();
  auto& counter = engine->scene().CreateObject("Counter").AddComponent<PressCounter>();
  window->InjectFinger(Input::Phase::Down, 7, 100, 200);
  window->InjectFinger(Input::Phase::Down, 8, 300, 300);  // a second finger: not reported
  window->InjectFinger(Input::Phase::Move, 8, 310, 310);
  // Finger 7 is still down here, so lifting finger 8 must not count as a release of the pointer.
  window->InjectFinger(Input::Phase::Up, 8, 310, 310);
  Frames(2);
  window->InjectFinger(Input::Phase::Move, 7, 150, 100);
  Frames(2);
  // The position follows finger 7 alone; had finger 8 been taken up, x would have stayed near 310
  // before this move. One pixel of rounding is allowed, unlike in the mouse test.
  EXPECT_NEAR(Input::mousePosition().x, 150, 1);
  EXPECT_NEAR(Input::mousePosition().y, static_cast<float>(Screen::height - 100), 1);
  window->InjectFinger(Input::Phase::Up, 7, 150, 100);
  Frames(2);
  EXPECT_EQ(counter.downs, 1);
  EXPECT_EQ(counter.ups, 1);
  EXPECT_NEAR(counter.downAt.x, 100, 1);
  EXPECT_NEAR(counter.downAt.y, static_cast<float>(Screen::height - 200), 1);
}

TEST_F(GuiFixture, OffscreenTargetKeepsAlphaAndReadsBack) {
  BuildStage();
  AddCube({0, 0, 0}, {0.2f, 0.8f, 0.3f});
  // Without the floor, the pixels beside the cube keep the clear colour, whose alpha of zero is
  // what the corner check reads.
  engine->scene().Find("Floor")->SetActive(false);
  camera->clearFlags = Camera::ClearFlags::SolidColor;
  camera->backgroundColor = Color::clear();
  camera->targetTexture = std::make_shared<RenderTexture>(128, 160, 32);
  Frames(1);
  ASSERT_TRUE(camera->Render());
  const PixelBuffer px = camera->targetTexture->ReadPixels();
  ASSERT_EQ(px.width, 128);
  ASSERT_EQ(px.height, 160);
  EXPECT_FLOAT_EQ(px.At(2, 2).a, 0.0f);
  // The projected point counts y from the bottom while the buffer starts with its top row, hence
  // the flip below: in a target 160 high, y = 100 is row 59.
  const Vector3 centre = camera->WorldToScreenPoint({0, 0.5f, 0});
  const Color c = px.At(static_cast<int>(centre.x), px.height - 1 - static_cast<int>(centre.y));
  EXPECT_FLOAT_EQ(c.a, 1.0f);
  EXPECT_EQ(Dominant(c), 1);
  EXPECT_EQ(Graphics::glErrorCount(), 0);
}

TEST_F(GuiFixture, InstancingDrawsManyCubesInFewCalls) {
  BuildStage();
  std::vector<std::shared_ptr<Material>> materials;
  for (int i = 0; i < 12; ++i) materials.push_back(std::make_shared<Material>());
  // Lays out 30 columns by 20 rows, 0.4 apart: cube 31 stands at x = -5.6, z = -3.6. The materials
  // take turns, so each of the 12 is shared by 50 cubes, which can be drawn together only if
  // batching groups them by material.
  for (int i = 0; i < 600; ++i)
    AddCube({(i % 30) * 0.4f - 6, 0, (i / 30) * 0.4f - 4}, Color::white(), materials[i % 12]);
  auto& fx = engine->scene().CreateObject("Fireworks").AddComponent<ParticleSystem>();
  ASSERT_TRUE(EffectPresets::Load().Apply("Fireworks", fx));
  fx.Play();
  auto& mover = engine->scene().CreateObject("Mover");
  auto& trail = mover.AddComponent<TrailRenderer>();
  // The trail gains points only by moving, so the object shifts 0.3 a frame; the same frames give
  // the effect time to emit particles.
  for (int i = 0; i < 10; ++i) {
    mover.transform().SetPosition({i * 0.3f, 1, 0});
    Frames(1);
  }
  // Particles and a ribbon must exist, or the upper limit below would be met without testing their
  // batches.
  ASSERT_GT(fx.particleCount(), 0);
  ASSERT_GT(trail.positionCount(), 1);
  // Floor + 12 cube batches, their 12 shadow batches, one sprite and one ribbon batch.
  EXPECT_LE(Graphics::drawCallsLastFrame(), 1 + 12 + 12 + 1 + 1);
  // The floor and the 12 cube batches are the least that can be drawn; a lower count would mean
  // that something is missing from the picture.
  EXPECT_GE(Graphics::drawCallsLastFrame(), 13);
  EXPECT_EQ(Graphics::glErrorCount(), 0);
}
