/*
 * Builds widget trees from scene data and then works over them in passes. Load checks the
 * top-level members and makes the canvases; BuildNode walks each tree, finds the maker of a widget
 * in the Kinds table and appends the new object with its data to one Built list. The later passes
 * run over that list: components are added, navigation is configured, references and events are
 * bound, and hidden widgets are switched off. The order matters because an action may name an
 * object, component or screen that comes later in the data.
 */
#include "scene/ScreenLoader.h"

#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "platform/core/DataNode.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/SceneActions.h"
#include "platform/ui/ScreenNavigation.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/TouchArea.h"
#include "scene/ScreenComponents.h"
#include "scene/SpriteFiles.h"
#include "scene/UiBuilder.h"

namespace {
// Where a widget goes, read once for every kind.
struct Place {
  // Held by reference, so a Place is meant to live no longer than the BuildNode call that fills
  // it.
  Scene& scene;
  GameObject& parent;
  std::string name;
  // These defaults stand for members the data leaves out: a widget with just a name and a kind is
  // placed at anchor 0.5, 0.5 with no offset and a size of 100 by 100.
  Vector2 anchor{0.5f, 0.5f};
  Vector2 pos{};
  Vector2 size{100, 100};
};

// The node's description goes along so that a warning about a missing picture can name the field
// that asked for it.
std::string ReadSprite(const DataNode& n) { return SpriteFiles::Asset(n.AsString(), n.Describe()); }

UiBuilder::Role ReadRole(const DataNode& n) {
  // A missing role means Neutral, while a role that is present but unknown throws.
  UiBuilder::Role role = UiBuilder::Role::Neutral;
  if (n.Has("role") && !UiBuilder::ParseRole(n["role"].AsString(), role))
    throw DataError(n["role"].Describe() + ": no role named '" + n["role"].AsString() + "'");
  return role;
}

Icon::Shape ReadIcon(const DataNode& n) {
  // Left unset on purpose: a name that does not parse throws, so the unset value is never
  // returned.
  Icon::Shape shape;
  if (!Icon::ParseShape(n.AsString(), shape)) throw DataError(n.Describe() + ": no icon named '" + n.AsString() + "'");
  return shape;
}

Label::Align ReadAlign(const DataNode& n, Label::Align fallback) {
  // Callers pass the widget's current alignment as the fallback, so leaving the field out keeps
  // what its builder chose.
  if (!n.Has("align")) return fallback;
  static const std::map<std::string, Label::Align> kAligns = {{"left", Label::Align::Left},
                                                              {"center", Label::Align::Center},
                                                              {"right", Label::Align::Right},
                                                              {"top", Label::Align::Top},
                                                              {"bottom", Label::Align::Bottom}};
  const auto it = kAligns.find(n["align"].AsString());
  if (it == kAligns.end())
    throw DataError(n["align"].Describe() + ": no alignment named '" + n["align"].AsString() + "'");
  return it->second;
}

Label::Font ReadFont(const DataNode& n, Label::Font fallback) {
  if (!n.Has("font")) return fallback;
  const std::string font = n["font"].AsString();
  // Both names are checked first, so anything but "display" can be taken as body below.
  if (font != "display" && font != "body")
    throw DataError(n["font"].Describe() + ": a font is \"display\" or \"body\"");
  return font == "display" ? Label::Font::Display : Label::Font::Body;
}

float FontSize(const DataNode& n, float fallback) { return static_cast<float>(n.NumberOr("fontSize", fallback)); }

using Make = std::function<GameObject&(const Place&, const DataNode&)>;
struct Kind {
  std::vector<std::string> fields;  // besides the common ones
  // Makes the widget from its place and its data. The object it returns is the one BuildNode
  // records, stretches, and uses as the parent of the children, so it must be the widget's root.
  Make make;
};

// Shared by "text" and "heading", which differ in their builder and default size (48 and 72). Ink
// is passed for plain text alone; a heading keeps its builder's colour unless the data gives one.
GameObject& MakeText(const Place& p, const DataNode& n, bool heading) {
  const std::string text = n.StringOr("text", "");
  Text& t = heading ? UiBuilder::MakeHeading(p.scene, p.parent, p.name, p.anchor, p.pos, p.size, text, FontSize(n, 72))
                    : UiBuilder::MakeText(p.scene, p.parent, p.name, p.anchor, p.pos, p.size, text, FontSize(n, 48),
                                          UiBuilder::InkColor());
  if (n.Has("color")) t.color = n["color"].AsColor();
  t.alignment = ReadAlign(n, t.alignment);
  // The "heading" kind does not list "font", so for a heading the field check refuses it earlier
  // and this keeps the builder's font.
  t.font = ReadFont(n, t.font);
  return t.gameObject();
}

// The table of widget kinds, built on first use and kept. A new field must go into the kind's list
// as well as its lambda, because BuildNode refuses data with a field that is not listed.
const std::map<std::string, Kind>& Kinds() {
  static const std::map<std::string, Kind> kinds = {
      {"group",
       {{},
        [](const Place& p, const DataNode&) -> GameObject& {
          return UiBuilder::MakeRect(p.scene, p.parent, p.name, p.anchor, p.pos, p.size);
        }}},
      {"image",
       {{"color", "radius", "shadow", "sprite"},
        [](const Place& p, const DataNode& n) -> GameObject& {
          Image& img = UiBuilder::MakeImage(p.scene, p.parent, p.name, p.anchor, p.pos, p.size,
                                            n.Has("color") ? n["color"].AsColor() : Color::white(),
                                            static_cast<float>(n.NumberOr("radius", 0)));
          img.shadow = n.BoolOr("shadow", false);
          if (n.Has("sprite")) img.sprite = ReadSprite(n["sprite"]);
          return img.gameObject();
        }}},
      {"panel",
       {{"ribbon"},
        [](const Place& p, const DataNode& n) -> GameObject& {
          GameObject& panel = UiBuilder::MakePanel(p.scene, p.parent, p.name, p.anchor, p.pos, p.size).gameObject();
          if (n.Has("ribbon")) {
            const DataNode r = n["ribbon"];
            // The outer check sees just the name "ribbon", so the members inside it need a check
            // of their own.
            ScreenComponents::CheckKeys(r, {"title", "role"});
            UiBuilder::MakeRibbon(p.scene, panel, r["title"].AsString(), ReadRole(r));
          }
          return panel;
        }}},
      {"dim",
       {{},
        [](const Place& p, const DataNode&) -> GameObject& {
          // MakeDim takes no placement, so anchor, pos and size are accepted in the data but do
          // not reach it.
          return UiBuilder::MakeDim(p.scene, p.parent, p.name).gameObject();
        }}},
      {"text",
       {{"text", "fontSize", "color", "align", "font"},
        [](const Place& p, const DataNode& n) -> GameObject& { return MakeText(p, n, false); }}},
      {"heading",
       {{"text", "fontSize", "color", "align"},
        [](const Place& p, const DataNode& n) -> GameObject& { return MakeText(p, n, true); }}},
      {"richText",
       {{"text", "fontSize", "color", "align", "font", "outline"},
        [](const Place& p, const DataNode& n) -> GameObject& {
          auto& t = UiBuilder::MakeRect(p.scene, p.parent, p.name, p.anchor, p.pos, p.size).AddComponent<RichText>();
          t.text = n.StringOr("text", "");
          t.fontSize = FontSize(n, 48);
          t.color = n.Has("color") ? n["color"].AsColor() : UiBuilder::InkColor();
          t.alignment = ReadAlign(n, t.alignment);
          t.shadow = false;
          t.font = ReadFont(n, t.font);
          // No outline unless the data asks for one; the colour set below matters once the width
          // is above 0.
          t.outlineWidth = static_cast<float>(n.NumberOr("outline", 0));
          t.outlineColor = UiBuilder::OutlineColor();
          return t.gameObject();
        }}},
      {"icon",
       {{"icon", "color", "outline"},
        [](const Place& p, const DataNode& n) -> GameObject& {
          Icon& icon = UiBuilder::MakeIcon(p.scene, p.parent, p.name, p.anchor, p.pos, p.size, ReadIcon(n["icon"]),
                                           n.Has("color") ? n["color"].AsColor() : Color::white());
          icon.outlineWidth = static_cast<float>(n.NumberOr("outline", 0));
          return icon.gameObject();
        }}},
      // "color" paints the face in a colour of its own (its edge a shade darker) over the role's.
      {"button",
       {{"role", "text", "icon", "color"},
        [](const Place& p, const DataNode& n) -> GameObject& {
          // The builder needs a shape argument either way, so Play is passed as a filler when
          // there is no icon, and withIcon tells the two cases apart.
          const bool withIcon = n.Has("icon");
          GameObject& b = UiBuilder::MakePillButton(p.scene, p.parent, p.name, p.anchor, p.pos, p.size, ReadRole(n),
                                                    n.StringOr("text", ""),
                                                    withIcon ? ReadIcon(n["icon"]) : Icon::Shape::Play, withIcon);
          if (n.Has("color")) {
            // Relies on the pill button carrying its Image on the very object that the builder
            // returns.
            Image& face = *b.GetComponent<Image>();
            face.color = n["color"].AsColor();
            // Each channel is scaled and alpha is kept: a face of (1, 0.5, 0, 1) gets an edge of
            // (0.78, 0.39, 0, 1).
            face.edgeColor = {face.color.r * 0.78f, face.color.g * 0.78f, face.color.b * 0.78f, face.color.a};
          }
          return b;
        }}},
      {"roundButton",
       {{"role", "icon"},
        [](const Place& p, const DataNode& n) -> GameObject& {
          // One measure is enough for a round button, so the width counts and the height is
          // ignored: a size of [120, 80] passes 120.
          return UiBuilder::MakeRoundButton(p.scene, p.parent, p.name, p.anchor, p.pos, p.size.x, ReadRole(n),
                                            ReadIcon(n["icon"]));
        }}},
      {"switch",
       {{"inverted"},
        [](const Place& p, const DataNode& n) -> GameObject& {
          return UiBuilder::MakeSwitch(p.scene, p.parent, p.name, p.anchor, p.pos, n.BoolOr("inverted", false));
        }}},
      {"progressBar",
       {{},
        [](const Place& p, const DataNode&) -> GameObject& {
          return UiBuilder::MakeProgressBar(p.scene, p.parent, p.name, p.anchor, p.pos, p.size);
        }}},
      {"coinCounter",
       {{},
        [](const Place& p, const DataNode&) -> GameObject& {
          return UiBuilder::MakeCoinCounter(p.scene, p.parent, p.name, p.anchor, p.pos);
        }}},
      // A white field with a dark edge; the text sits inside, left-aligned.
      {"inputField",
       {{"text", "fontSize"},
        [](const Place& p, const DataNode& n) -> GameObject& {
          Image& face = UiBuilder::MakeImage(p.scene, p.parent, p.name, p.anchor, p.pos, p.size, Color::white(), 18);
          face.edgeDepth = 6;
          face.edgeColor = Color::FromBytes(0xC9, 0xCE, 0xE0);
          GameObject& obj = face.gameObject();
          // The label is 36 narrower than the field and centred in it, which leaves 18 on each
          // side: a field 400 wide has a label of 364.
          Text& label = UiBuilder::MakeText(p.scene, obj, "Text", {0.5f, 0.5f}, {0, 2}, {p.size.x - 36, p.size.y}, "",
                                            FontSize(n, 44), UiBuilder::InkColor());
          label.alignment = Label::Align::Left;
          label.shadow = false;
          auto& field = obj.AddComponent<InputField>();
          field.pressedTint = {0.94f, 0.94f, 0.94f, 1};
          // The starting text goes in through the field, not straight into the label, which was
          // made empty.
          field.SetText(n.StringOr("text", ""));
          return obj;
        }}},
      // A press area that draws nothing: the hidden buttons of the developer builds.
      {"hiddenButton",
       {{},
        [](const Place& p, const DataNode&) -> GameObject& {
          Image& area = UiBuilder::MakeImage(p.scene, p.parent, p.name, p.anchor, p.pos, p.size, Color::clear(), 0);
          // The Button on this object is what lets BindEvents accept "onClick" for a widget that
          // draws nothing.
          area.gameObject().AddComponent<Button>();
          return area.gameObject();
        }}},
      {"touchArea",
       {{},
        [](const Place& p, const DataNode&) -> GameObject& {
          // Covers the full screen whatever anchor, pos and size say.
          GameObject& obj = UiBuilder::MakeFullScreen(p.scene, p.parent, p.name);
          obj.AddComponent<TouchArea>();
          return obj;
        }}},
  };
  return kinds;
}

// Accepted for every kind, on top of the kind's own fields, including by kinds whose maker does
// not use them all.
const std::vector<std::string> kCommonFields = {"name",   "kind",     "anchor",     "pos",    "size", "stretch",
                                                "active", "children", "components", "events", "pivot"};

// Everything built, with the data it came from, for the passes after the tree exists.
using Built = std::vector<std::pair<GameObject*, DataNode>>;

// Makes one widget and then, by recursion, its children. The kind and the field names are checked
// before the object is created, so a misspelt field throws without leaving that widget half made.
void BuildNode(Scene& scene, GameObject& parent, const DataNode& n, Built& built) {
  const DataNode kindNode = n["kind"];
  const auto kind = Kinds().find(kindNode.AsString());
  if (kind == Kinds().end())
    throw DataError(kindNode.Describe() + ": no widget kind named '" + kindNode.AsString() + "'");
  // A copy, so one kind's fields do not leak into the next: "fontSize" is fine on a text but
  // throws on a dim.
  std::vector<std::string> allowed = kCommonFields;
  allowed.insert(allowed.end(), kind->second.fields.begin(), kind->second.fields.end());
  ScreenComponents::CheckKeys(n, allowed);
  Place p{scene, parent, n["name"].AsString()};
  if (n.Has("anchor")) p.anchor = n["anchor"].AsVector2();
  if (n.Has("pos")) p.pos = n["pos"].AsVector2();
  if (n.Has("size")) p.size = n["size"].AsVector2();
  GameObject& obj = kind->second.make(p, n);
  // Applied after the maker has run, so it replaces the placement the maker set up; the maker
  // itself still worked with the size from the data.
  if (n.BoolOr("stretch", false)) obj.GetComponent<RectTransform>()->Stretch();
  if (n.Has("pivot")) obj.GetComponent<RectTransform>()->pivot = n["pivot"].AsVector2();
  // Recorded before its children, so a parent precedes them in the list: A holding B (which holds
  // C) and D gives A, B, C, D.
  built.emplace_back(&obj, n);
  if (n.Has("children")) {
    const DataNode children = n["children"];
    for (size_t i = 0; i < children.size(); ++i) BuildNode(scene, obj, children[i], built);
  }
}

void BindEvents(Scene& scene, GameObject& obj, const DataNode& n) {
  if (!n.Has("events")) return;
  const DataNode events = n["events"];
  for (const std::string& name : events.Keys()) {
    const DataNode list = events[name];
    // Events are matched by the components found on the object, not by its kind, so different
    // kinds that carry a Button share "onClick".
    auto* button = obj.GetComponent<Button>();
    auto* toggle = obj.GetComponent<Toggle>();
    auto* area = obj.GetComponent<TouchArea>();
    // The button is tried first, so it gets "onClick" if the object has a touch area too. A name
    // that fits no component present, such as "onTouch" on a plain button, falls through to the
    // error.
    if (name == "onClick" && button)
      SceneActions::Bind(scene, obj, list, button->onClick);
    else if (name == "onClick" && area)
      SceneActions::Bind(scene, obj, list, area->onClick);
    else if (name == "onTouch" && area)
      SceneActions::Bind(scene, obj, list, area->onTouch);
    else if (name == "onValueChanged" && toggle)
      SceneActions::Bind(scene, obj, list, toggle->onValueChanged);
    else
      throw DataError(list.Describe() + ": this widget has no event named '" + name + "'");
  }
}
}  // namespace

void ScreenLoader::Load(Scene& scene, const std::string& path, const std::vector<std::string>& ownKeys) {
  Load(scene, DataNode::LoadFile(path), ownKeys);
}

void ScreenLoader::Load(Scene& scene, const DataNode& data, const std::vector<std::string>& ownKeys) {
  // The caller's own members are let through the check here but not read.
  std::vector<std::string> topLevel = {"canvases", "screens", "triggers"};
  topLevel.insert(topLevel.end(), ownKeys.begin(), ownKeys.end());
  ScreenComponents::CheckKeys(data, topLevel);
  Built built;
  const DataNode canvases = data["canvases"];
  for (size_t i = 0; i < canvases.size(); ++i) {
    const DataNode c = canvases[i];
    ScreenComponents::CheckKeys(c, {"name", "order", "children"});
    // A canvas is not put into the Built list, and its check allows no components or events, so
    // the later passes handle widgets alone.
    GameObject& canvas = UiBuilder::MakeCanvas(scene, c["name"].AsString(), c.Has("order") ? c["order"].AsInt() : 0);
    if (!c.Has("children")) continue;
    const DataNode children = c["children"];
    for (size_t k = 0; k < children.size(); ++k) BuildNode(scene, canvas, children[k], built);
  }
  // A loop of its own: joined with the binding loop below, the first widget's action could not yet
  // find a component of the fifth.
  for (auto& [obj, n] : built) ScreenComponents::Add(scene, *obj, n);
  // Screens and triggers are components too, which actions may name.
  ScreenNavigation::Configure(scene, data);
  for (auto& [obj, n] : built) {
    ScreenComponents::Bind(scene, *obj, n);
    BindEvents(scene, *obj, n);
  }
  // Switched off last: hidden widgets still had their behaviours and events set up.
  for (auto& [obj, n] : built)
    if (!n.BoolOr("active", true)) obj->SetActive(false);
}
