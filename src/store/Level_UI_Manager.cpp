/*
 * Shows the levels of several worlds as grids of buttons and starts the one that is tapped.
 * Level_Creator supplies the highest unlocked level of a world, and RefreshLevel_UI derives the
 * state and look of that grid's buttons from it. A tap travels from lvl_button through its
 * lvl_element to Level_UI_Manager, which has Level_Creator build the level, reports the change and
 * closes the window. Shortly after the start the grids are scrolled to the player's progress.
 */
#include "store/Level_UI_Manager.h"

#include <utility>

#include "level/Level_Creator.h"
#include "platform/animation/Sequence.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "store/EntryName.h"
#include "ui/Kel_Events.h"

// --- lvl_element ---------------------------------------------------------------------------

void lvl_element::GetIndex() { Index = EntryName::Parse(gameObject().name); }

// With 5 as the highest unlocked level, 4 is Completed, 5 is Current and 6 is Locked.
lvl_element::State lvl_element::StateOf(int level, int highest) {
  if (level > highest) return State::Locked;
  return level == highest ? State::Current : State::Completed;
}

void lvl_element::ShowState(State s, const std::shared_ptr<const UiMaterial>& lockedLook) {
  state = s;
  const bool locked = s == State::Locked;
  // Pairing the marks with their states lets one loop switch on the matching mark and switch off
  // the others. A mark that is not set is skipped.
  const std::pair<GameObject*, State> marks[] = {
      {lockMark, State::Locked}, {currentMark, State::Current}, {completedMark, State::Completed}};
  for (const auto& [mark, shows] : marks)
    if (mark) mark->SetActive(s == shows);
  const Paint& paint = locked ? lockedPaint : openPaint;
  if (ch_Image) {
    // An open button gets no material of its own, which also removes the locked look when a level
    // has been unlocked since.
    ch_Image->material = locked ? lockedLook : nullptr;
    ch_Image->edgeColor = paint.edge;
  }
  if (lbl_lvlNumber) lbl_lvlNumber->outlineColor = paint.outline;
}

void lvl_element::Select_Click() {
  // Locked buttons still receive taps and ignore them here. Unlock_Status is as fresh as the last
  // RefreshLevel_UI.
  if (!Unlock_Status) return;
  if (Level_UI_Manager* m = Level_UI_Manager::instance) m->Select_Click(worldtype, Index);
}

void lvl_element::DescribeForDriver(std::map<std::string, FieldValue>& out) const {
  out["lvl_element.Index"] = FieldValue(static_cast<int64_t>(Index));
  out["lvl_element.PlacedIndex"] = FieldValue(static_cast<int64_t>(PlacedIndex));
  out["lvl_element.Unlock_Status"] = FieldValue(Unlock_Status);
  // The enum value is the index into the name list, so the two must keep the same order.
  out["lvl_element.unlock_Type"] = FieldValue(ch_element::UnlockTypeNames()[static_cast<size_t>(unlock_Type)]);
  out["lvl_element.worldtype"] = FieldValue(LevelCatalogue::WorldName(worldtype));
}

void lvl_button::OnClick() {
  if (btn_type == BUTTON_TYPE::SELECT && parentElement) parentElement->Select_Click();
}

// --- Level_UI_Manager ----------------------------------------------------------------------

void Level_UI_Manager::Awake() { ExposeFields(); }

void Level_UI_Manager::ExposeFields() {
  FieldRegistry::Add(
      "Level_UI_Manager.levelscroll", serial(),
      [this] {
        FieldValue::List grids;
        for (const _LEVEL_SCROLL& g : levelscroll) {
          FieldValue::List unlocked;
          // An empty slot is reported as locked instead of being left out, so the list keeps the
          // grid's positions.
          for (const lvl_element* e : g.lvl_Elements) unlocked.push_back(FieldValue(e && e->Unlock_Status));
          grids.push_back(FieldValue::List{FieldValue(LevelCatalogue::WorldName(g.worldtype)),
                                           FieldValue(static_cast<int64_t>(g.horizontal_elementCount)),
                                           FieldValue(static_cast<double>(g.contentHeight)),
                                           FieldValue(std::move(unlocked))});
        }
        return FieldValue(std::move(grids));
      },
      nullptr);
}

void Level_UI_Manager::Start() {
  // The level catalogue has read the stored progress by now.
  RefreshLevel_UI();
  // The grids are laid out by then, so the content can be placed against its viewport.
  InvokeAfter(*this, 0.1f, [this] {
    // Looked up when the delay is over, not when it starts. Without a level creator the grids stay
    // where they are.
    Level_Creator* lc = Level_Creator::instance;
    if (!lc) return;
    for (const _LEVEL_SCROLL& g : levelscroll)
      UpdateScrollRectPosition(g.worldtype, lc->GetHighestUnlockedLevel(g.worldtype));
  });
}

void Level_UI_Manager::Level_Window_Click(bool /*isGift*/) {
  if (levelSelection_Kel) levelSelection_Kel->gameObject().SetActive(true);
}

void Level_UI_Manager::Close_Click() {
  if (levelSelection_Kel && levelSelection_Kel->gameObject().activeSelf()) levelSelection_Kel->CustomDisable();
}

void Level_UI_Manager::Select_Click(_WORLDTYPE worldtype, int index) {
  // Taps are ignored while a reset is running, so that no second level is started in the middle of
  // it.
  if (links.IsResetting && links.IsResetting()) return;
  Level_Creator* lc = Level_Creator::instance;
  if (!lc) return;
  Log::Info("world tye" + LevelCatalogue::WorldName(worldtype) + "  index" + std::to_string(index));
  // The world has to be set first, because CreateLevel is given only the index.
  lc->worldtype = worldtype;
  lc->CreateLevel(index);
  if (links.LevelChanged) links.LevelChanged();
  Close_Click();
}

void Level_UI_Manager::RefreshLevel_UI() {
  Level_Creator* lc = Level_Creator::instance;
  if (!lc) return;
  for (_LEVEL_SCROLL& g : levelscroll) {
    // Read once per grid: a damaged stored level logs its warning once, not once per button.
    const int highest = lc->GetHighestUnlockedLevel(g.worldtype);
    for (size_t j = 0; j < g.lvl_Elements.size(); ++j) {
      lvl_element* e = g.lvl_Elements[j];
      if (!e) continue;
      // Unlocking goes by place in the grid, counted from 1: with 5 unlocked, j = 4 is open and j
      // = 5 is locked. The level a tap starts comes from Index instead, so reordering lvl_Elements
      // changes which buttons are open but not what they start.
      e->Unlock_Status = highest >= static_cast<int>(j) + 1;
      e->ShowState(lvl_element::StateOf(static_cast<int>(j) + 1, highest), greyScaleMaterial);
    }
  }
}

// contentHeight is multiplied by a number of rows, so it acts as the height of one row. With 4
// levels a row and a height of 200, level 14 gives 200 * (14 - 8) / 4 = 300. Levels in the first
// two rows give zero or less, for example -150 for level 5, which the caller corrects.
float Level_UI_Manager::ScrollOffset(float contentHeight, int currentLevel, int perRow) {
  if (perRow <= 0) return 0;
  return contentHeight * static_cast<float>(currentLevel - 2 * perRow) / static_cast<float>(perRow);
}

void Level_UI_Manager::UpdateScrollRectPosition(_WORLDTYPE type, int currentLevel) {
  for (_LEVEL_SCROLL& g : levelscroll) {
    if (g.worldtype != type || !g.scrollRect) continue;
    RectTransform* content = g.scrollRect->content();
    if (!content) continue;
    const Vector2 at = content->anchoredPosition();
    content->SetAnchoredPosition({at.x, ScrollOffset(g.contentHeight, currentLevel, g.horizontal_elementCount)});
    // An offset past either end of the grid is brought back inside the viewport, as a drag is.
    g.scrollRect->DragBy({0, 0});
  }
}

// Returns the first grid of that world, or null when there is none, so callers must test the
// result. The pointer leads to the entry in levelscroll itself, and changes made through it are
// seen by the other methods.
Level_UI_Manager::_LEVEL_SCROLL* Level_UI_Manager::GetScrollType(_WORLDTYPE type) {
  for (_LEVEL_SCROLL& g : levelscroll)
    if (g.worldtype == type) return &g;
  return nullptr;
}
