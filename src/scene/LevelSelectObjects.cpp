/*
 * Turns the level select data into working grids and hands them to Level_UI_Manager. WireScreens
 * builds one scroll view per listed world, filling it with numbered buttons whose clicks go to
 * their own lvl_button. RegisterActions covers the buttons that open and close the window, and
 * reaches the manager through its static instance when clicked.
 */
#include "scene/LevelSelectObjects.h"

#include <algorithm>
#include <string>

#include "platform/core/DataNode.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SceneActions.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiMaterial.h"
#include "platform/ui/UiSceneData.h"
#include "scene/ScreenComponents.h"
#include "scene/UiBuilder.h"
#include "store/Level_UI_Manager.h"
#include "ui/Kel_Events.h"

namespace {
using Grid = Level_UI_Manager::_LEVEL_SCROLL;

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
  // At least one column, since the count is a divisor below.
  g.horizontal_elementCount = std::max(1, d["horizontal_elementCount"].AsInt());
  g.contentHeight = d["contentHeight"].AsFloat();

  GameObject& view = UiSceneData::ReadObject(scene, d["scrollRect"]);
  const RectTransform* viewRect = view.GetComponent<RectTransform>();
  const float width = viewRect ? viewRect->sizeDelta.x : 0;
  // Rounds up so that a part-filled last row still gets space: with 4 columns, 40 levels give 43 /
  // 4 = 10 rows and 41 give 44 / 4 = 11.
  const int rows = (levels + g.horizontal_elementCount - 1) / g.horizontal_elementCount;
  auto& scroll = view.AddComponent<ScrollView>();
  GameObject& content = UiBuilder::MakeRect(scene, view, "Content", {0.5f, 1}, {0, 0}, {width, g.contentHeight * rows});
  // The top-centre pivot matches the anchor, so the content hangs from the view's top edge and
  // extra rows extend it downwards.
  content.GetComponent<RectTransform>()->pivot = {0.5f, 1};
  scroll.SetContent(content.GetComponent<RectTransform>());
  g.scrollRect = &scroll;

  const float cell = width / static_cast<float>(g.horizontal_elementCount);
  // The smaller side of the cell limits the button, and the 0.8 leaves a gap around it. A view 800
  // wide with 4 columns and a row height of 200 gives 160.
  const float diameter = std::min(cell, g.contentHeight) * 0.8f;
  for (int j = 0; j < levels; ++j) {
    // Fills row by row from the top left. In that 800-wide grid, j = 5 is column 1, row 1, and its
    // centre lies at (300, -300); y is negative because rows run down from the top.
    const int column = j % g.horizontal_elementCount, row = j / g.horizontal_elementCount;
    const std::string number = std::to_string(j + 1);
    GameObject& button = UiBuilder::MakePillButton(scene, content, number, {0, 1},
                                                   {cell * (column + 0.5f), -g.contentHeight * (row + 0.5f)},
                                                   {diameter, diameter}, role, number);
    auto& element = button.AddComponent<lvl_element>();
    // Index is the number shown to the player and starts at 1, while PlacedIndex is the zero-based
    // place in the grid.
    element.Index = j + 1;
    element.PlacedIndex = j;
    element.worldtype = g.worldtype;
    element.ch_Image = button.GetComponent<Image>();
    // Relies on MakePillButton naming its text child "Label".
    element.lbl_lvlNumber = button.transform().Find("Label")->gameObject().GetComponent<Label>();
    auto& click = button.AddComponent<lvl_button>();
    click.parentElement = &element;
    // The listener holds a handle, so a click after the lvl_button is gone finds nothing and is
    // ignored. The scene is held by reference and must outlive the button.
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
  m->greyScaleMaterial = UiBuilder::MakeGreyScaleMaterial();
  const DataNode grids = data["levelscroll"];
  // Cleared so that wiring again does not list old grids beside the new ones.
  m->levelscroll.clear();
  for (size_t i = 0; i < grids.size(); ++i) m->levelscroll.push_back(MakeGrid(scene, grids[i]));
}
