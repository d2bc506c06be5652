// The UI toolkit in a real window: widgets over the board, pressed with SDL mouse events
// through the window's own event pump, and the F1 inspector.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "gui/GuiFixture.h"
#include "platform/core/Screen.h"
#include "platform/render/Graphics.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DevInspector.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TouchArea.h"
#include "scene/UiBuilder.h"

namespace {
const Color kTextColor{0.1f, 0.85f, 0.95f};
const Color kCoinFace = Color::FromBytes(0xFF, 0xD2, 0x3F);
const Color kFillColor{0.9f, 0.1f, 0.8f};
const Color kButtonColor{0.2f, 0.3f, 0.95f};

// Pixels of `frame` inside a screen rectangle (origin bottom left) close to `color`, and
// the mean x of those pixels.
struct Match {
  int count = 0;
  float meanX = 0;
};
Match Find(const PixelBuffer& frame, const UiRect& r, Color color) {
  Match m;
  double sumX = 0;
  for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(frame.height, static_cast<int>(r.yMax())); ++y)
    for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(frame.width, static_cast<int>(r.xMax())); ++x)
      if (Near(frame.At(x, frame.height - 1 - y), color, 0.1f)) {
        ++m.count;
        sumX += x;
      }
  if (m.count) m.meanX = static_cast<float>(sumX / m.count);
  return m;
}

Color At(const PixelBuffer& frame, Vector2 p) {
  return frame.At(static_cast<int>(p.x), frame.height - 1 - static_cast<int>(p.y));
}

class Counter : public Component {
 public:
  int value = 7;
  void Awake() override { Expose("Counter.value", &value); }
};

// The board of the other window tests with a HUD over it: a coin counter at the bottom, a
// button and a half-filled bar at the top, the touch area behind them all.
class UiWindowTest : public GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    BuildStage();
    cubes = {{{-2, 0, -1}, {0.9f, 0.2f, 0.25f}}, {{2, 0, -1}, {0.2f, 0.8f, 0.3f}}, {{0, 0, 2}, {0.2f, 0.4f, 0.95f}}};
    for (const auto& [at, color] : cubes) AddCube(at, color);

    Scene& s = engine->scene();
    GameObject& canvas = s.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& area = Widget(canvas, "TouchArea", {0.5f, 0.5f}, {0, 0}, {0, 0});
    area.GetComponent<RectTransform>()->Stretch();
    touchArea = &area.AddComponent<TouchArea>();
    touchArea->onTouch.Add([this](bool down) { touches.push_back(down); });

    GameObject& coins = Widget(canvas, "Coins", {0.5f, 0}, {0, 220}, {900, 200});
    label = &coins.AddComponent<RichText>();
    label->text = "<sprite=0> 250";
    label->fontSize = 150;
    label->alignment = Label::Align::Left;
    label->color = kTextColor;
    label->shadow = false;

    GameObject& play = Widget(canvas, "Play", {0.5f, 1}, {0, -200}, {500, 200});
    play.AddComponent<Image>().color = kButtonColor;
    button = &play.AddComponent<Button>();
    button->onClick.Add([this] { ++clicks; });

    GameObject& bar = Widget(canvas, "Progress", {0.5f, 1}, {0, -480}, {900, 120});
    fill = &bar.AddComponent<Image>();
    fill->color = kFillColor;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->SetFillAmount(0.5f);
  }

  GameObject& Widget(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size) {
    return UiBuilder::MakeRect(engine->scene(), parent, name, anchor, pos, size);
  }

  static UiRect RectOf(const Component& c) { return c.gameObject().GetComponent<RectTransform>()->ScreenRect(); }

  // A screen point (render pixels, origin bottom left) as window pixels (origin top left).
  std::pair<int, int> ToWindow(Vector2 p) const {
    const float sx = static_cast<float>(window->windowWidth()) / static_cast<float>(Screen::width);
    const float sy = static_cast<float>(window->windowHeight()) / static_cast<float>(Screen::height);
    return {static_cast<int>(p.x * sx), static_cast<int>((static_cast<float>(Screen::height) - p.y) * sy)};
  }

  // A left-button press or release through SDL's event queue, as the window's user makes it.
  void Mouse(Input::Phase phase, Vector2 p) {
    const auto [x, y] = ToWindow(p);
    window->InjectMouse(phase, x, y);
    Frames(1);
  }

  std::vector<std::pair<Vector3, Color>> cubes;
  TouchArea* touchArea = nullptr;
  RichText* label = nullptr;
  Button* button = nullptr;
  Image* fill = nullptr;
  int clicks = 0;
  std::vector<bool> touches;
};
}  // namespace

TEST_F(UiWindowTest, HudDrawsOverTheBoard) {
  Frames(2);
  const PixelBuffer frame = Capture();
  ASSERT_EQ(frame.width, Screen::width);
  const UiRect widgets[] = {RectOf(*label), RectOf(*button), RectOf(*fill)};

  // The cubes still show where their centres project, clear of every widget.
  for (const auto& [at, color] : cubes) {
    const Vector3 top = at + Vector3{0, 0.5f, 0};
    const Vector3 s = camera->WorldToScreenPoint(top);
    for (const UiRect& r : widgets) ASSERT_FALSE(r.Contains({s.x, s.y})) << "a widget covers a cube";
    // Lighting changes brightness, not which channel leads.
    EXPECT_EQ(Dominant(PixelAt(frame, top)), Dominant(color)) << "cube at x=" << at.x << " z=" << at.z;
  }

  // The label: its letters in the text colour, and the coin icon to their left.
  const UiRect text = RectOf(*label);
  const Match letters = Find(frame, text, kTextColor);
  const Match coin = Find(frame, text, kCoinFace);
  EXPECT_GT(letters.count, 60) << "letters of the label";
  EXPECT_GT(coin.count, 60) << "the coin icon of <sprite=0>";
  EXPECT_LT(coin.meanX, letters.meanX);
  EXPECT_LT(coin.meanX, text.x + text.height * 1.2f) << "the icon sits where the tag is, at the start";
  const UiRect above{text.x, text.yMax() + 10, text.width, 40};
  EXPECT_EQ(Find(frame, above, kTextColor).count, 0) << "no text colour outside the label";

  // The bar is filled on its left half only; the button face shows.
  const UiRect bar = RectOf(*fill);
  EXPECT_TRUE(Near(At(frame, {bar.x + bar.width * 0.25f, bar.y + bar.height * 0.5f}), kFillColor, 0.1f));
  EXPECT_FALSE(Near(At(frame, {bar.x + bar.width * 0.75f, bar.y + bar.height * 0.5f}), kFillColor, 0.3f));
  EXPECT_TRUE(Near(At(frame, RectOf(*button).center()), kButtonColor, 0.1f));

  // A fuller bar shows more of its colour.
  fill->SetFillAmount(0.9f);
  const PixelBuffer fuller = Capture();
  EXPECT_TRUE(Near(At(fuller, {bar.x + bar.width * 0.75f, bar.y + bar.height * 0.5f}), kFillColor, 0.1f));
  EXPECT_EQ(Graphics::glErrorCount(), 0);
}

TEST_F(UiWindowTest, MouseClickFiresTheButtonOnceAndEmptyScreenReachesTheTouchArea) {
  // At the window's own resolution and at half of it, where window and UI pixels differ.
  const int nativeW = window->windowWidth(), nativeH = window->windowHeight();
  for (int divisor : {1, 2}) {
    SCOPED_TRACE("resolution divisor " + std::to_string(divisor));
    Screen::SetResolution(nativeW / divisor, nativeH / divisor, true);
    Frames(1);
    clicks = 0;
    touches.clear();
    const Vector2 onButton = RectOf(*button).center();
    const float released = At(Capture(), onButton).grayscale();
    Mouse(Input::Phase::Down, onButton);
    EXPECT_TRUE(button->isPressed());
    EXPECT_LT(At(Capture(), onButton).grayscale(), released - 0.03f) << "the pressed look";
    Mouse(Input::Phase::Up, onButton);
    Frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(touches.empty()) << "the button took the press";

    const Vector2 empty{static_cast<float>(Screen::width) * 0.05f, static_cast<float>(Screen::height) * 0.5f};
    Mouse(Input::Phase::Down, empty);
    EXPECT_EQ(touches, std::vector<bool>{true});
    EXPECT_TRUE(touchArea->isPressed());
    Mouse(Input::Phase::Up, empty);
    EXPECT_EQ(touches, (std::vector<bool>{true, false}));
    EXPECT_EQ(clicks, 1);
  }
  EXPECT_EQ(Graphics::glErrorCount(), 0);
}

TEST_F(UiWindowTest, F1ShowsTheInspectorWithLiveFields) {
  auto& counter = engine->scene().CreateObject("Counter").AddComponent<Counter>();
  Frames(1);
  const PixelBuffer before = Capture();
  EXPECT_EQ(DevInspector::lastShown().width, 0);

  window->InjectKey(KeyCode::F1);
  Frames(1);
  const PixelBuffer shown = Capture();
  const DevInspector::Shown& inspector = DevInspector::lastShown();
  ASSERT_GT(inspector.width, 100);
  ASSERT_GT(inspector.height, 100);
  EXPECT_LE(inspector.x + inspector.width, static_cast<float>(Screen::width)) << "fits the window";
  const auto row = std::find_if(inspector.rows.begin(), inspector.rows.end(),
                                [](const auto& r) { return r.first == "Counter.value"; });
  ASSERT_NE(row, inspector.rows.end());
  EXPECT_EQ(row->second, "7");

  // Its area on screen changed (display pixels, origin top left).
  int changed = 0, total = 0;
  for (int y = static_cast<int>(inspector.y); y < static_cast<int>(inspector.y + inspector.height); y += 4)
    for (int x = static_cast<int>(inspector.x); x < static_cast<int>(inspector.x + inspector.width); x += 4) {
      ++total;
      changed += !Near(before.At(x, y), shown.At(x, y), 0.05f);
    }
  EXPECT_GT(changed, total / 2);

  counter.value = 42;
  Capture();
  const auto live = std::find_if(DevInspector::lastShown().rows.begin(), DevInspector::lastShown().rows.end(),
                                 [](const auto& r) { return r.first == "Counter.value"; });
  ASSERT_NE(live, DevInspector::lastShown().rows.end());
  EXPECT_EQ(live->second, "42");

  window->InjectKey(KeyCode::F1);
  Frames(1);
  const PixelBuffer hidden = Capture();
  EXPECT_EQ(DevInspector::lastShown().width, 0);
  EXPECT_EQ(hidden.bytes, before.bytes) << "the board looks as before once the inspector is closed";
  EXPECT_EQ(Graphics::glErrorCount(), 0);
}

TEST_F(UiWindowTest, ACameraDrawingIntoANamedTextureEveryFrameShowsInAUiImage) {
  constexpr int kStageLayer = 12;
  GameObject& model = AddCube({0, -100, 0}, {0.9f, 0.2f, 0.25f});
  model.layer = kStageLayer;
  GameObject& eye = engine->scene().CreateObject("StageCamera");
  Camera& stage = eye.AddComponent<Camera>();
  stage.clearFlags = Camera::ClearFlags::SolidColor;
  stage.backgroundColor = Color::clear();
  stage.cullingMask = 1 << kStageLayer;
  stage.drawEveryFrame = true;
  stage.targetTexture = std::make_shared<RenderTexture>(200, 200);
  RenderTexture::Register("Stage", stage.targetTexture);
  eye.transform().SetPosition({0, -100, -4});
  eye.transform().LookAt({0, -100, 0});
  GameObject& shown = Widget(*engine->scene().Find("Canvas"), "Stage", {0.5f, 0.5f}, {0, 0}, {400, 400});
  Image& picture = shown.AddComponent<Image>();
  picture.sprite = "Stage";
  Frames(2);
  const UiRect r = RectOf(picture);
  const PixelBuffer frame = Capture();
  EXPECT_EQ(Dominant(At(frame, r.center())), 0) << "the cube in the picture's middle";
  // Where the stage camera cleared, the scene behind the picture shows through.
  const Color corner = At(frame, {r.x + 4, r.yMax() - 4});
  EXPECT_GT(corner.grayscale(), 0.3f);
  // The picture follows the stage from frame to frame.
  model.GetComponent<MeshFilter>()->mesh().SetColors(std::vector<Color>(24, Color{0.2f, 0.8f, 0.3f}));
  EXPECT_EQ(Dominant(At(Capture(), r.center())), 1);
  EXPECT_EQ(Graphics::glErrorCount(), 0);
}

// A picture in a greyscale material shows each texel's brightness, times the material's tint
// and brightness, however it is drawn; a picture drawn after it without one keeps its colours.
TEST_F(UiWindowTest, AGreyscaleMaterialGreysAPicturesTexelsAndLeavesTheNextPictureInColour) {
  const Color kLeft{0.9f, 0.2f, 0.25f}, kRight{0.2f, 0.8f, 0.3f};
  auto swatch = std::make_shared<Texture>(2, 1);
  swatch->SetPixels({kLeft, kRight});
  swatch->SetFilterMode(Texture::Filter::Point);
  Texture::Register("Swatch", swatch);
  const auto grey = UiBuilder::MakeGreyScaleMaterial();
  auto slate = std::make_shared<UiMaterial>();
  slate->greyscale = true;
  slate->tint = {0.8f, 0.85f, 1.0f};
  slate->brightness = 1.3f;
  const struct {
    const char* name;
    std::shared_ptr<const UiMaterial> material;
    float turn;  // degrees: half a turn swaps the halves
  } cases[] = {{"store grey", grey, 0}, {"slate, turned", slate, 180}, {"no material, drawn after", nullptr, 0}};
  std::vector<Image*> pictures;
  for (size_t i = 0; i < std::size(cases); ++i) {
    GameObject& obj = Widget(*engine->scene().Find("Canvas"), cases[i].name, {0.5f, 0.5f},
                             {0, 420 - 420.0f * static_cast<float>(i)}, {400, 300});
    obj.transform().SetLocalEulerAngles({0, 0, cases[i].turn});
    Image& picture = obj.AddComponent<Image>();
    picture.sprite = "Swatch";
    picture.material = cases[i].material;
    pictures.push_back(&picture);
  }
  Frames(2);
  const PixelBuffer frame = Capture();
  for (size_t i = 0; i < std::size(cases); ++i) {
    const UiRect r = RectOf(*pictures[i]);
    const bool swapped = cases[i].turn != 0;
    const auto expected = [&](Color texel) { return cases[i].material ? cases[i].material->Apply(texel) : texel; };
    const Color left = At(frame, {r.x + r.width * 0.25f, r.y + r.height * 0.5f});
    const Color right = At(frame, {r.x + r.width * 0.75f, r.y + r.height * 0.5f});
    EXPECT_TRUE(Near(left, expected(swapped ? kRight : kLeft), 0.04f))
        << cases[i].name << ": left " << left.r << " " << left.g << " " << left.b;
    EXPECT_TRUE(Near(right, expected(swapped ? kLeft : kRight), 0.04f))
        << cases[i].name << ": right " << right.r << " " << right.g << " " << right.b;
  }
  EXPECT_EQ(Graphics::glErrorCount(), 0);
}

// A plain opaque panel over the whole screen (a loading screen) hides the board, which is then
// not drawn at all; a panel the board shows through, at its corners or through its colour,
// leaves it drawn.
TEST_F(UiWindowTest, AnOpaquePanelOverTheWholeScreenLeavesTheBoardUndrawn) {
  const Color kCover{0.25f, 0.66f, 0.96f};
  GameObject& layer = engine->scene().CreateObject("CoverCanvas");
  layer.AddComponent<Canvas>();
  GameObject& panel = Widget(layer, "Cover", {0.5f, 0.5f}, {0, 0}, {0, 0});
  panel.GetComponent<RectTransform>()->Stretch();
  Image& cover = panel.AddComponent<Image>();
  const struct {
    const char* name;
    float alpha, radius;
    bool hides;
  } cases[] = {{"opaque", 1, 0, true}, {"nearly opaque", 0.99f, 0, false}, {"rounded", 1, 40, false}};
  for (const auto& c : cases) {
    cover.color = Color(kCover.r, kCover.g, kCover.b, c.alpha);
    cover.cornerRadius = c.radius;
    Frames(1);
    const PixelBuffer frame = Capture();
    EXPECT_EQ(Graphics::drawCallsLastFrame() == 0, c.hides) << c.name;
    if (c.hides) {
      for (const auto& [at, color] : cubes) EXPECT_TRUE(Near(PixelAt(frame, at + Vector3{0, 0.5f, 0}), kCover, 0.01f));
    }
  }
  panel.SetActive(false);
  Frames(1);
  const PixelBuffer frame = Capture();
  EXPECT_GT(Graphics::drawCallsLastFrame(), 0);
  EXPECT_EQ(Dominant(PixelAt(frame, cubes[0].first + Vector3{0, 0.5f, 0})), 0);
  EXPECT_EQ(Graphics::glErrorCount(), 0);
}
