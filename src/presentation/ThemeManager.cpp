/*
 * Colours the shared cube, board and backdrop materials from a list of themes and a list of
 * gradients. Awake builds a shuffled play order for each list, and callers then pass positions in
 * that order rather than table indices. ChangeTheme and ChangeBG_Gradient remember the last valid
 * position, so SetWorld, ChooseTheme and SetModeTint can change their own setting and simply apply
 * the same positions again.
 */
#include "presentation/ThemeManager.h"

#include <numeric>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/Material.h"
#include "ui/KelGlobal.h"

void ThemeManager::Awake() {
  BuildPlayOrders();
  if (movingCube_Mat) {
    // Two separate copies: ChangeTheme recolours the instance along with the original, while the
    // backup is left out of it.
    backupMovingCube = std::make_shared<Material>(*movingCube_Mat);
    movingcube_Mat_Instance = std::make_shared<Material>(*movingCube_Mat);
    backupMovingCube->name = movingCube_Mat->name + " (Backup)";
    movingcube_Mat_Instance->name = movingCube_Mat->name + " (Instance)";
  }
  EXPOSE(indexList);
  EXPOSE(outerList);
}

void ThemeManager::BuildPlayOrders() {
  // A fixed seed gives the same order on every start; the game's own random stream is
  // put back untouched.
  const Random::State saved = Random::GetState();
  Random::InitState(500);
  auto order = [](size_t count) {
    std::vector<int> list;
    // Entry 0 is kept out of the shuffle and put in front, so it always comes first: four entries
    // may give {0, 3, 1, 2}.
    for (size_t i = 1; i < count; ++i) list.push_back(static_cast<int>(i));
    KelGlobal::Shuffle(list);
    list.insert(list.begin(), 0);
    return list;
  };
  // Both orders draw from the same random stream, so swapping these two calls would change the
  // sequences.
  indexList = order(themes.size());
  outerList = order(OuterGradients.size());
  Random::SetState(saved);
}

namespace {
// Looks up table[order[position]] and checks both steps, since the order may be longer than the
// table it is used with. Returns null when either index is out of range.
template <class T>
const T* At(const std::vector<T>& table, const std::vector<int>& order, int position) {
  if (position < 0 || static_cast<size_t>(position) >= order.size()) return nullptr;
  const int i = order[static_cast<size_t>(position)];
  if (i < 0 || static_cast<size_t>(i) >= table.size()) return nullptr;
  return &table[static_cast<size_t>(i)];
}
}  // namespace

void ThemeManager::ChooseTheme(int index) {
  // An index outside the list means no choice, stored as -1, and the play order applies again.
  chosen = index >= 0 && static_cast<size_t>(index) < themes.size() ? index : -1;
  ChangeTheme(false, false, themePosition);
  ChangeBG_Gradient(false, false, gradientPosition);
}

const ThemeManager::Theme* ThemeManager::ThemeAt(int position) const {
  // The current world's own themes come first, then the chosen theme, then the play order. World
  // themes repeat in both directions: with three of them, position 7 gives entry 1 and position -1
  // gives entry 2.
  if (auto own = worldThemes.find(worldName); own != worldThemes.end() && !own->second.empty()) {
    const int n = static_cast<int>(own->second.size());
    return &own->second[static_cast<size_t>(((position % n) + n) % n)];
  }
  return chosen >= 0 ? &themes[static_cast<size_t>(chosen)] : At(themes, indexList, position);
}

void ThemeManager::SetWorld(const std::string& name) {
  if (name == worldName) return;
  worldName = name;
  if (!themes.empty()) ChangeTheme(false, false, themePosition);
}

void ThemeManager::ChangeTheme(bool, bool, int position) {
  const Theme* theme = ThemeAt(position);
  if (!theme) {
    Log::Warning("No theme at position " + std::to_string(position));
    return;
  }
  // Stored only once a theme was found, so a bad position leaves the last good one for later
  // reapplication.
  themePosition = position;
  for (const auto& mat : {movingCube_Mat, movingcube_Mat_Instance})
    if (mat && mat->HasProperty("_Color")) mat->SetColor("_Color", tint.grade.Apply(theme->movingCubeColor) * tint.cube);
  TintBoard(tint.grade.Apply(theme->boardColor) * tint.board);
}

void ThemeManager::TintBoard(Color board) {
  const auto shade = [&](float f) { return Color(board.r * f, board.g * f, board.b * f, board.a); };
  const std::pair<const std::shared_ptr<Material>*, Color> looks[] = {
      {&board_Mat, board}, {&boardWall_Mat, shade(kWallShade)}, {&boardFloor_Mat, shade(kFloorShade)}};
  for (const auto& [mat, color] : looks)
    if (*mat && (*mat)->HasProperty("_Color")) (*mat)->SetColor("_Color", color);
}

void ThemeManager::ChangeBG_Gradient(bool, bool, int position) {
  const BGGradient* g = At(OuterGradients, outerList, position);
  if (!g) {
    Log::Warning("No background gradient at position " + std::to_string(position));
    return;
  }
  gradientPosition = position;
  // The chosen theme's own backdrop replaces the gradient from the play order, but the position is
  // still remembered for when the choice is lifted. A backdrop index out of range changes nothing.
  const int own = chosen >= 0 ? themes[static_cast<size_t>(chosen)].backdrop : -1;
  if (own >= 0 && static_cast<size_t>(own) < OuterGradients.size()) g = &OuterGradients[static_cast<size_t>(own)];
  ApplyBackdrop(tint.ownBackdrop ? tint.backdrop : *g);
}

void ThemeManager::ApplyBackdrop(const BGGradient& g) {
  if (!topbase_outer) return;
  if (topbase_outer->HasProperty("_ColorTop")) topbase_outer->SetColor("_ColorTop", g.TopColor);
  if (topbase_outer->HasProperty("_ColorMid")) topbase_outer->SetColor("_ColorMid", g.MiddleColor);
  // A level's gradient leaves the bottom alone; the mode's own backdrop sets it and gives
  // the earlier one back when it goes.
  if (!topbase_outer->HasProperty("_Color")) return;
  if (tint.ownBackdrop) {
    // Saved only on the first replacement. A second call under the same mode would otherwise store
    // the mode's colour as the day colour.
    if (!bottomReplaced) dayBottom = topbase_outer->GetColor("_Color");
    bottomReplaced = true;
    topbase_outer->SetColor("_Color", g.BottomColor);
  } else if (bottomReplaced) {
    bottomReplaced = false;
    topbase_outer->SetColor("_Color", dayBottom);
  }
}

void ThemeManager::SetModeTint(const ModeTint& modeTint) {
  tint = modeTint;
  // The tint is read only while colours are applied, so both are applied again. Empty lists are
  // skipped, as they would only log warnings.
  if (!themes.empty()) ChangeTheme(false, false, themePosition);
  if (!OuterGradients.empty()) ChangeBG_Gradient(false, false, gradientPosition);
}

void ThemeManager::ChangeOuterColor(int position) {
  const Color* c = At(OuterColors, outerList, position);
  if (!c || !topbase_outer) return;
  if (!topbase_outer->HasProperty("_Color")) return;
  // Under the mode's own backdrop the colour waits for the day.
  if (bottomReplaced)
    dayBottom = *c;
  else
    topbase_outer->SetColor("_Color", *c);
}

void ThemeManager::Switch_Last_Theme() {
  // Only the table entries trade places; indexList stays as it is, and the materials change with
  // the next ChangeTheme.
  if (themes.size() > 1) std::swap(themes.front(), themes.back());
}

void ThemeManager::OnApplicationQuit() {
  // The shared material assets end the run in theme 0, in its day colours.
  tint = {};
  ChangeTheme(false, false, 0);
  // With the tint cleared above, this call also gives back the saved bottom colour if a mode had
  // replaced it.
  ChangeBG_Gradient(false, false, 0);
}
