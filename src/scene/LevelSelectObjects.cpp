/*
 * Fills the level select window: for each grid in the data it builds a scroll view, lays out round
 * numbered buttons row by row and gives each one its hidden state marks. The finished grids go to
 * Level_UI_Manager, which must already exist, along with the window and the material for locked
 * levels. Sizes follow from the view's width and the row height, so a different column count
 * rescales buttons, badges and icons together. Clicks travel from the Button through its
 * lvl_button.
 */
#include "scene/LevelSelectObjects.h"

#include <algorithm>
#include <string>

#include "platform/core/DataNode.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Icon.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SceneActions.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiMaterial.h"
#include "platform/ui/UiSceneData.h"
#include "scene/ScreenComponents.h"
#include "scene/SpriteFiles.h"
#include "scene/UiBuilder.h"
#include "store/Level_UI_Manager.h"
#include "ui/Kel_Events.h"

namespace {
using Grid = Level_UI_Manager::_LEVEL_SCROLL;

// The quiet slate of a locked level, and the gold ring round the one to play next.
const Color kLevelLockedEdge = Color::FromBytes(0xA9, 0xB2, 0xC4);
const Color kLevelLockedInk = Color::FromBytes(0x8A, 0x95, 0xAB);
const Color kLevelLockBadge = Color::FromBytes(0x7C, 0x89, 0xA3);
const Color kCurrentRing = Color::FromBytes(0xFF, 0xC8, 0x3D);

// A round badge on the button's lower right with a picture on it.
GameObject& LevelBadge(Scene& scene, GameObject& button, const char* name, float diameter, Color color) {
  // All measures follow the button: for a diameter of 100 the badge is 40 wide, its corner radius
  // of 20 makes it a circle, and it sits 12 in and 12 up from the lower right corner.
  const float side = diameter * 0.4f;
  Image& badge = UiBuilder::MakeImage(scene, button, name, {1, 0}, {-side * 0.3f, side * 0.3f}, {side, side}, color,
                                      side * 0.5f);
  badge.shadow = true;
  return badge.gameObject();
}

// The marks of a level button's states, each hidden until the refresh shows its own.
void MakeLevelMarks(Scene& scene, lvl_element& e, float diameter, UiBuilder::Role role) {
  GameObject& button = e.gameObject();
  const std::string lockSprite = SpriteFiles::Asset("sprites/Lock.png", "A locked level's mark");
  GameObject& lock = LevelBadge(scene, button, "Locked", diameter, kLevelLockBadge);
  // The 0.4 repeats the badge's share of the button in LevelBadge, so the two must change
  // together. The picture takes 56% of the badge: 22.4 for a button of 100.
  const float inner = diameter * 0.4f * 0.56f;
  UiBuilder::MakeImage(scene, lock, "Icon", {0.5f, 0.5f}, {0, 2}, {inner, inner}, Color::white()).sprite = lockSprite;

  // An empty parent for the ring and the play badge, so that switching one object shows or hides
  // both.
  GameObject& current = UiBuilder::MakeRect(scene, button, "Current", {0.5f, 0.5f}, {0, -4}, {diameter, diameter});
  Image& ring = UiBuilder::MakeImage(scene, current, "Ring", {0.5f, 0.5f}, {0, 0}, {diameter * 1.24f, diameter * 1.24f},
                                     kCurrentRing);
  ring.sprite = SpriteFiles::Asset("sprites/Ring.png", "The next level's ring");
  GameObject& play = LevelBadge(scene, current, "Play", diameter, Color::white());
  UiBuilder::MakeIcon(scene, play, "Icon", {0.5f, 0.5f}, {2, 0}, {inner, inner}, Icon::Shape::Play,
                      UiBuilder::ColorsOf(role).face)
      .shadow = false;

  GameObject& done = LevelBadge(scene, button, "Completed", diameter, UiBuilder::ColorsOf(UiBuilder::Role::Main).face);
  UiBuilder::MakeIcon(scene, done, "Icon", {0.5f, 0.5f}, {0, 0}, {inner, inner}, Icon::Shape::Check, Color::white());
  e.lockMark = &lock;
  e.currentMark = &current;
  e.completedMark = &done;
  for (GameObject* mark : {e.lockMark, e.currentMark, e.completedMark}) mark->SetActive(false);
  const Image* face = button.GetComponent<Image>();
  // The button's colours as built are kept here so that an unlocked level can get them back. They
  // must be read before anything repaints the button, and the number label must already be set on
  // the element; without a label the locked ink stands in.
  e.openPaint = {face->edgeColor, e.lbl_lvlNumber ? e.lbl_lvlNumber->outlineColor : kLevelLockedInk};
  e.lockedPaint = {kLevelLockedEdge, kLevelLockedInk};
}

// Fills the grid's object with a scroll view over rows of `levels` numbered buttons.
Grid MakeGrid(Scene& scene, const DataNode& d) {
  ScreenComponents::CheckKeys(
      d, {"worldtype", "scrollRect", "levels", "horizontal_elementCount", "contentHeight", "role"});
  Grid g;
  if (!LevelCatalogue::ParseWorld(d["worldtype"].AsString(), g.worldtype))
    throw DataError(d["worldtype"].Describe() + ": no world named '" + d["worldtype"].AsString() + "'");
  UiBuilder::Role role = UiBuilder::Role::Main;
  if (!UiBuilder::ParseRole(d["role"].AsString(), role))
    throw DataError(d["role"].Describe() + ": no role named '" + d["role"].AsString() + "'");
  const int levels = d["levels"].AsInt();
  // At least one column, because the count divides both the levels and the width below.
  g.horizontal_elementCount = std::max(1, d["horizontal_elementCount"].AsInt());
  g.contentHeight = d["contentHeight"].AsFloat();

  GameObject& view = UiSceneData::ReadObject(scene, d["scrollRect"]);
  const RectTransform* viewRect = view.GetComponent<RectTransform>();
  const float width = viewRect ? viewRect->sizeDelta.x : 0;
  // Rounds up, so a last row that is not full still gets its height: 40 levels in 4 columns give
  // 10 rows, 41 give 11.
  const int rows = (levels + g.horizontal_elementCount - 1) / g.horizontal_elementCount;
  auto& scroll = view.AddComponent<ScrollView>();
  GameObject& content = UiBuilder::MakeRect(scene, view, "Content", {0.5f, 1}, {0, 0}, {width, g.contentHeight * rows});
  // Pinned at its top centre, so the content hangs down from the view's upper edge however many
  // rows it has.
  content.GetComponent<RectTransform>()->pivot = {0.5f, 1};
  scroll.SetContent(content.GetComponent<RectTransform>());
  g.scrollRect = &scroll;

  const float cell = width / static_cast<float>(g.horizontal_elementCount);
  // The smaller side of the cell decides, so the circle fits both ways with a gap: a cell of 180
  // by 200 gives a button of 144.
  const float diameter = std::min(cell, g.contentHeight) * 0.8f;
  for (int j = 0; j < levels; ++j) {
    // Fills from left to right, then down. With 4 columns and a height of 200, level 6 has j = 5,
    // so column 1 and row 1; its centre lies 1.5 cells from the left and 300 below the top.
    const int column = j % g.horizontal_elementCount, row = j / g.horizontal_elementCount;
    const std::string number = std::to_string(j + 1);
    GameObject& button = UiBuilder::MakePillButton(scene, content, number, {0, 1},
                                                   {cell * (column + 0.5f), -g.contentHeight * (row + 0.5f)},
                                                   {diameter, diameter}, role, number);
    auto& element = button.AddComponent<lvl_element>();
    // Index is the number shown and starts at 1; PlacedIndex is the position in lvl_Elements and
    // starts at 0.
    element.Index = j + 1;
    element.PlacedIndex = j;
    element.worldtype = g.worldtype;
    element.ch_Image = button.GetComponent<Image>();
    // Relies on the pill button having a child named "Label". It must be set before
    // MakeLevelMarks, which reads the label's outline colour.
    element.lbl_lvlNumber = button.transform().Find("Label")->gameObject().GetComponent<Label>();
    MakeLevelMarks(scene, element, diameter, role);
    auto& click = button.AddComponent<lvl_button>();
    click.parentElement = &element;
    // The handle is resolved on each click, so a component that has gone is skipped. The scene is
    // held by reference and must outlive the button.
    button.GetComponent<Button>()->onClick.Add([&scene, h = click.handle()] {
      if (auto* b = scene.Get<lvl_button>(h)) b->OnClick();
    });
    g.lvl_Elements.push_back(&element);
  }
  return g;
}
}  // namespace

void LevelSelectObjects::RegisterActions() {
  SceneActions::Register("Level_UI_Manager.Level_Window_Click", [](GameObject&, const DataNode&) {
    return [] {
      if (auto* m = Level_UI_Manager::instance) m->Level_Window_Click(false);
    };
  });
  SceneActions::Register("Level_UI_Manager.Close_Click", [](GameObject&, const DataNode&) {
    return [] {
      if (auto* m = Level_UI_Manager::instance) m->Close_Click();
    };
  });
}

void LevelSelectObjects::WireScreens(Scene& scene, const DataNode& data) {
  ScreenComponents::CheckKeys(data, {"levelSelection_Kel", "levelscroll"});
  Level_UI_Manager* m = Level_UI_Manager::instance;
  if (!m) return;
  m->levelSelection_Kel = UiSceneData::ReadWidget<Kel_Events>(scene, data, "levelSelection_Kel", false);
  // A locked level: a light slate grey, so its lock reads calm rather than dark.
  auto locked = UiBuilder::MakeGreyScaleMaterial();
  locked->brightness = 1.4f;
  locked->tint = Color::FromBytes(0xDD, 0xE3, 0xF0);
  // One material is shared by the locked levels of every grid, so a change to it shows on all of
  // them.
  m->greyScaleMaterial = locked;
  const DataNode grids = data["levelscroll"];
  // Emptied first, so the manager's list holds only the grids of this call.
  m->levelscroll.clear();
  for (size_t i = 0; i < grids.size(); ++i) m->levelscroll.push_back(MakeGrid(scene, grids[i]));
}
