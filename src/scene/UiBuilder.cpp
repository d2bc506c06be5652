/*
 * Builds the game's widgets as scene objects with their components already set up. Most builders
 * go through MakeRect for placement, then add an Image, Text or Icon; the larger ones combine the
 * smaller, so a change to MakeRect, MakeHeading or MakeFace shows on many widgets. Colours come
 * from ColorsOf, which ties a button's face, edge and label outline to its role. The functions
 * keep no state between calls, and the child names they give, such as "Label" or "Fill", are how
 * other code can find the parts.
 */
#include "scene/UiBuilder.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/TweenAnimation.h"
#include "platform/ui/UiMaterial.h"
#include "ui/ToggleAnimation.h"

namespace {
constexpr float kPanelRadius = 36;
constexpr float kPillEdge = 12;
constexpr float kPressedScale = 0.95f;
// The distance between the knob's two rest positions, 49 units either side of the centre. The
// 80-unit knob then reaches 89 of the 98 units to the track's end, leaving a margin of 9.
constexpr float kSwitchTravel = 98;

// Scales the three colour channels and leaves alpha alone: a green of 0.6 with f = 0.8 becomes
// 0.48.
Color Darker(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// A pressable raised face in the role's colours.
Button& MakeFace(GameObject& obj, UiBuilder::Role role, float radius) {
  const UiBuilder::Palette p = UiBuilder::ColorsOf(role);
  auto& face = obj.AddComponent<Image>();
  face.color = p.face;
  face.cornerRadius = radius;
  face.edgeDepth = kPillEdge;
  face.edgeColor = p.edge;
  face.shadow = true;
  auto& button = obj.AddComponent<Button>();
  button.pressedScale = kPressedScale;
  button.pressedTint = {0.92f, 0.92f, 0.92f, 1};
  return button;
}
}  // namespace

UiBuilder::Palette UiBuilder::ColorsOf(Role role) {
  switch (role) {
    case Role::Main:
      return {Color::FromBytes(0x37, 0xC8, 0x71), Color::FromBytes(0x23, 0x99, 0x4F)};
    case Role::Video:
      return {Color::FromBytes(0xFF, 0x9F, 0x1C), Color::FromBytes(0xD2, 0x77, 0x00)};
    case Role::Neutral:
      return {Color::FromBytes(0x3F, 0xA9, 0xF5), Color::FromBytes(0x1F, 0x7B, 0xC2)};
    case Role::Close:
      return {Color::FromBytes(0xFF, 0x5A, 0x5F), Color::FromBytes(0xC7, 0x3E, 0x43)};
  }
  // Reached only by a value outside the enum, since each named role returns above. A new role
  // needs its own case, or its buttons get this default palette.
  return {};
}

bool UiBuilder::ParseRole(const std::string& name, Role& out) {
  static const std::pair<const char*, Role> kRoles[] = {
      {"main", Role::Main}, {"video", Role::Video}, {"neutral", Role::Neutral}, {"close", Role::Close}};
  // The match is exact and case-sensitive. `out` is written only on a match, so a caller's preset
  // role survives an unknown name.
  for (const auto& [n, r] : kRoles)
    if (name == n) return out = r, true;
  return false;
}

Color UiBuilder::InkColor() { return Color::FromBytes(0x3B, 0x3F, 0x5C); }
Color UiBuilder::OutlineColor() { return Color::FromBytes(0x2B, 0x2D, 0x42); }

GameObject& UiBuilder::MakeCanvas(Scene& scene, const std::string& name, int order) {
  GameObject& obj = scene.CreateObject(name);
  obj.AddComponent<Canvas>().sortingOrder = order;
  return obj;
}

GameObject& UiBuilder::MakeRect(Scene& scene, GameObject& parent, const std::string& name, Vector2 anchor, Vector2 pos,
                                Vector2 size) {
  GameObject& obj = scene.CreateObject(name, &parent.transform());
  auto& rt = obj.AddComponent<RectTransform>();
  // Both anchors at one point keep the rect from stretching with its parent, which makes sizeDelta
  // its full size. MakeRibbon relies on this when it reads a panel's width.
  rt.SetAnchors(anchor, anchor);
  rt.sizeDelta = size;
  rt.SetAnchoredPosition(pos);
  return obj;
}

GameObject& UiBuilder::MakeFullScreen(Scene& scene, GameObject& parent, const std::string& name) {
  GameObject& obj = scene.CreateObject(name, &parent.transform());
  obj.AddComponent<RectTransform>().Stretch();
  return obj;
}

Text& UiBuilder::MakeText(Scene& scene, GameObject& parent, const std::string& name, Vector2 anchor, Vector2 pos,
                          Vector2 size, const std::string& text, float fontSize, Color color) {
  auto& label = MakeRect(scene, parent, name, anchor, pos, size).AddComponent<Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.color = color;
  label.shadow = false;
  return label;
}

Text& UiBuilder::MakeHeading(Scene& scene, GameObject& parent, const std::string& name, Vector2 anchor, Vector2 pos,
                             Vector2 size, const std::string& text, float fontSize) {
  Text& label = MakeText(scene, parent, name, anchor, pos, size, text, fontSize, Color::white());
  label.font = Label::Font::Display;
  // The outline grows with the text to keep its proportion: a size of 84 gets about 5 units.
  label.outlineWidth = fontSize * 0.06f;
  label.outlineColor = OutlineColor();
  // Keeps a heading on one line, even when it is wider than its rect.
  label.wrap = false;
  return label;
}

Image& UiBuilder::MakeImage(Scene& scene, GameObject& parent, const std::string& name, Vector2 anchor, Vector2 pos,
                            Vector2 size, Color color, float cornerRadius) {
  auto& img = MakeRect(scene, parent, name, anchor, pos, size).AddComponent<Image>();
  img.color = color;
  img.cornerRadius = cornerRadius;
  return img;
}

Image& UiBuilder::MakePanel(Scene& scene, GameObject& parent, const std::string& name, Vector2 anchor, Vector2 pos,
                            Vector2 size) {
  Image& panel = MakeImage(scene, parent, name, anchor, pos, size, Color::white(), kPanelRadius);
  panel.shadow = true;
  panel.raycastTarget = true;
  return panel;
}

GameObject& UiBuilder::MakeRibbon(Scene& scene, GameObject& panel, const std::string& title, Role role) {
  const Palette p = ColorsOf(role);
  // The panel must have a RectTransform with a fixed size, as MakePanel gives it; on a stretched
  // rect sizeDelta isn't the width. A 900-unit panel gets a ribbon of 666.
  const float width = panel.GetComponent<RectTransform>()->sizeDelta.x * 0.74f;
  // Centred on the panel's top edge, so 75 of its 150 units stand above the panel.
  Image& ribbon = MakeImage(scene, panel, "Ribbon", {0.5f, 1}, {0, 0}, {width, 150}, p.face, 40);
  ribbon.edgeDepth = kPillEdge;
  ribbon.edgeColor = p.edge;
  ribbon.shadow = true;
  Text& t = MakeHeading(scene, ribbon.gameObject(), "Title", {0.5f, 0.5f}, {0, 4}, {width - 40, 130}, title, 84);
  // Replaces the common outline colour set by MakeHeading with a darker shade of the ribbon's own
  // edge.
  t.outlineColor = Darker(p.edge, 0.8f);
  return ribbon.gameObject();
}

Image& UiBuilder::MakeDim(Scene& scene, GameObject& parent, const std::string& name) {
  auto& dim = MakeFullScreen(scene, parent, name).AddComponent<Image>();
  dim.color = {0, 0, 0, 0.55f};
  dim.raycastTarget = true;
  return dim;
}

Icon& UiBuilder::MakeIcon(Scene& scene, GameObject& parent, const std::string& name, Vector2 anchor, Vector2 pos,
                          Vector2 size, Icon::Shape shape, Color color) {
  auto& icon = MakeRect(scene, parent, name, anchor, pos, size).AddComponent<Icon>();
  icon.shape = shape;
  icon.color = color;
  return icon;
}

GameObject& UiBuilder::MakePillButton(Scene& scene, GameObject& parent, const std::string& name, Vector2 anchor,
                                      Vector2 pos, Vector2 size, Role role, const std::string& label, Icon::Shape icon,
                                      bool withIcon) {
  GameObject& obj = MakeRect(scene, parent, name, anchor, pos, size);
  // A radius of half the height makes both ends full half circles.
  MakeFace(obj, role, size.y * 0.5f);
  const float iconSize = size.y * 0.5f;
  // Moves the label right to make room for the icon; without an icon it stays centred.
  const float shift = withIcon ? iconSize * 0.6f : 0;
  Text& t = MakeHeading(scene, obj, "Label", {0.5f, 0.5f}, {shift, 4}, {size.x - 40, size.y}, label, size.y * 0.48f);
  t.outlineColor = Darker(ColorsOf(role).edge, 0.8f);
  if (withIcon) {
    // The label's width is estimated, not measured, at 0.3 of the button's height per character.
    // For a height of 120 and the label "Play" that is 144, so the text runs from about -36 to 108
    // after its shift of 36. The 60-unit icon is centred at -84 and ends at -54, 18 units before
    // the text. A change of font or label size needs this factor adjusted too.
    const float textWidth = static_cast<float>(label.size()) * size.y * 0.3f;
    MakeIcon(scene, obj, "Icon", {0.5f, 0.5f}, {-textWidth * 0.5f - iconSize * 0.2f, 4}, {iconSize, iconSize}, icon,
             Color::white());
  }
  return obj;
}

// Each call makes a new material, so callers that want one shared by many pictures should keep the
// returned pointer.
std::shared_ptr<UiMaterial> UiBuilder::MakeGreyScaleMaterial() {
  auto grey = std::make_shared<UiMaterial>();
  grey->name = "greyScaleMaterial";
  grey->greyscale = true;
  grey->brightness = 1.05f;
  return grey;
}

GameObject& UiBuilder::MakeRoundButton(Scene& scene, GameObject& parent, const std::string& name, Vector2 anchor,
                                       Vector2 pos, float diameter, Role role, Icon::Shape icon) {
  GameObject& obj = MakeRect(scene, parent, name, anchor, pos, {diameter, diameter});
  // Half the diameter as corner radius turns the square rect into a circle.
  MakeFace(obj, role, diameter * 0.5f);
  MakeIcon(scene, obj, "Icon", {0.5f, 0.5f}, {0, 2}, {diameter * 0.58f, diameter * 0.58f}, icon, Color::white());
  return obj;
}

GameObject& UiBuilder::MakeSwitch(Scene& scene, GameObject& parent, const std::string& name, Vector2 anchor,
                                  Vector2 pos, bool inverted) {
  const Vector2 size{196, 96};
  const Palette on = ColorsOf(Role::Main);
  const Palette off{Color::FromBytes(0xC9, 0xCF, 0xDB), Color::FromBytes(0xA3, 0xAB, 0xBC)};
  // The track below shows the toggle's "off" state, the one on top (its graphic) its "on" state.
  const Palette& below = inverted ? on : off;
  const Palette& above = inverted ? off : on;
  GameObject& obj = MakeRect(scene, parent, name, anchor, pos, size);
  auto& track = obj.AddComponent<Image>();
  track.color = below.face;
  track.cornerRadius = size.y * 0.5f;
  track.edgeDepth = 6;
  track.edgeColor = below.edge;
  Image& onTrack = MakeImage(scene, obj, "On", {0.5f, 0.5f}, {}, size, above.face, size.y * 0.5f);
  onTrack.edgeDepth = 6;
  onTrack.edgeColor = above.edge;
  auto& toggle = obj.AddComponent<Toggle>();
  // The toggle's graphic is the upper track, which covers the lower one while it is shown; nothing
  // here recolours a track when the state changes.
  toggle.graphic = onTrack.gameObject().handle();
  const float travel = inverted ? -kSwitchTravel : kSwitchTravel;
  // The knob starts at the position for "off": x = -49 normally, x = 49 when inverted.
  Image& knob = MakeImage(scene, obj, "Knob", {0.5f, 0.5f}, {-travel * 0.5f, 0}, {80, 80}, Color::white(), 40);
  knob.shadow = true;
  auto& slide = knob.gameObject().AddComponent<TweenAnimation>();
  slide.kind = TweenAnimation::Kind::LocalMove;
  slide.endValue = {travel, 0, 0};
  // Makes endValue an offset from the start position, not a target: -49 plus 98 ends at 49, and
  // inverted, 49 minus 98 ends at -49. Changing the knob's start therefore moves its end as well.
  slide.relative = true;
  slide.duration = 0.18f;
  slide.ease = Ease::OutBack;
  // The animation component sits on the switch beside the Toggle but plays the tween that belongs
  // to the knob.
  obj.AddComponent<ToggleAnimation>().targetDT = &slide;
  return obj;
}

GameObject& UiBuilder::MakeProgressBar(Scene& scene, GameObject& parent, const std::string& name, Vector2 anchor,
                                       Vector2 pos, Vector2 size) {
  GameObject& obj = MakeRect(scene, parent, name, anchor, pos, size);
  auto& frame = obj.AddComponent<Image>();
  frame.color = {0.1f, 0.12f, 0.2f, 0.35f};
  frame.cornerRadius = size.y * 0.5f;
  const float inset = 10;
  // The fill lies 10 units inside the frame on each side: a bar 60 high gets a fill 40 high with a
  // radius of 20. The bar must be more than 20 units in both directions for any fill to remain.
  Image& fill = MakeImage(scene, obj, "Fill", {0.5f, 0.5f}, {}, {size.x - 2 * inset, size.y - 2 * inset},
                          ColorsOf(Role::Main).face, (size.y - 2 * inset) * 0.5f);
  fill.fillMethod = Image::FillMethod::Horizontal;
  // Starts empty; the progress is set later through the "Fill" image.
  fill.SetFillAmount(0);
  // Badges are larger than the bar and centred on its ends: a height of 60 gives 114, so each
  // sticks out 57 units beyond the bar. Leave that room when placing it.
  const float badge = size.y * 1.9f;
  // x is both the badge's anchor and the choice of its role and starting label. Comparing it with
  // 0 is exact because it comes straight from these two literals.
  for (const auto& [end, x] : {std::pair{"From", 0.0f}, std::pair{"To", 1.0f}}) {
    const Role role = x == 0 ? Role::Main : Role::Neutral;
    Image& b = MakeImage(scene, obj, end, {x, 0.5f}, {}, {badge, badge}, ColorsOf(role).face, badge * 0.5f);
    b.edgeDepth = 8;
    b.edgeColor = ColorsOf(role).edge;
    b.shadow = true;
    Text& n = MakeHeading(scene, b.gameObject(), "Label", {0.5f, 0.5f}, {0, 4}, {badge, badge}, x == 0 ? "1" : "2",
                          badge * 0.5f);
    n.outlineColor = Darker(ColorsOf(role).edge, 0.8f);
  }
  return obj;
}

GameObject& UiBuilder::MakeCoinCounter(Scene& scene, GameObject& parent, const std::string& name, Vector2 anchor,
                                       Vector2 pos) {
  const Vector2 size{300, 104};
  GameObject& obj = MakeRect(scene, parent, name, anchor, pos, size);
  auto& pill = obj.AddComponent<Image>();
  // Opaque, so nothing behind it shows through the number.
  pill.color = Color::FromBytes(0x2B, 0x36, 0x5E);
  pill.edgeColor = Color::FromBytes(0x1A, 0x22, 0x40);
  pill.edgeDepth = 8;
  pill.cornerRadius = size.y * 0.5f;
  // Placed from the pill's left edge, the coin covers 4 to 100 of the 300 units. The count's rect
  // covers 90 to 290, its text centred there, so a long number grows toward the coin as well as
  // the right end.
  auto& coin = MakeRect(scene, obj, "Coin", {0, 0.5f}, {52, 0}, {96, 96}).AddComponent<RichText>();
  coin.text = "<sprite=0>";
  coin.fontSize = 92;
  coin.shadow = false;
  Text& count = MakeHeading(scene, obj, "Count", {0.5f, 0.5f}, {40, 4}, {200, 96}, "0", 64);
  count.alignment = Label::Align::Center;
  return obj;
}
