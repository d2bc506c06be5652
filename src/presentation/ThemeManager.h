#pragma once
// The board's colour scheme. Each level shows one theme (the loose-cube colour) and one
// background gradient (the outer backdrop), chosen from the level number through fixed
// play orders that start with entry 0. Also owns the shared materials that cells and cubes
// swap between: the filled hole, the flashing hole, the cube outline, and a run-time copy
// of the loose-cube material with an untouched backup. The theme also tints the board, so
// each level's board reads in its own colour with the walls and the floor under the holes a
// shade darker. A world may bring a palette of its own, which then takes the place of the
// themes on its levels. The day/night look lies over all of it as a mode tint: the board and
// cube colours are graded (hues kept) and multiplied by it and, at night, the backdrop takes
// the mode's own gradient.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/SceneSingleton.h"
#include "platform/math/Color.h"
#include "presentation/ColorGrade.h"

class Material;

class ThemeManager : public SceneSingleton<ThemeManager> {
 public:
  struct Theme {
    Color movingCubeColor = Color::white();
    Color fogColor = Color::white();    // carried, not applied
    Color boardColor = Color::white();  // the board plate; its walls and floor a shade darker
    int backdrop = -1;                  // the gradient shown with it when chosen; -1: the level's
  };
  struct BGGradient {
    Color TopColor = Color::white();
    Color MiddleColor = Color::white();
    Color BottomColor = Color::white();  // carried, not applied
  };

  // Laid over every theme by the day/night manager; the default leaves the theme untouched.
  struct ModeTint {
    ColorGrade grade;  // applied first, to board and cubes alike
    Color board = Color::white();
    Color cube = Color::white();
    bool ownBackdrop = false;  // true: `backdrop` replaces the level's gradient, bottom included
    BGGradient backdrop;
  };

  std::vector<Theme> themes;
  std::vector<BGGradient> OuterGradients;
  std::vector<Color> OuterColors;
  std::vector<int> indexList;  // play order of themes, 0 first
  std::vector<int> outerList;  // play order of gradients, 0 first
  // A world's own palette by world name, its levels taking its themes in turn.
  std::map<std::string, std::vector<Theme>> worldThemes;

  std::shared_ptr<Material> movingCube_Mat;
  std::shared_ptr<Material> movingcube_Mat_Instance;
  std::shared_ptr<Material> backupMovingCube;
  std::shared_ptr<Material> movingCubeOutline_Mat;
  std::shared_ptr<Material> emptyCube_Mat;
  std::shared_ptr<Material> emptyCubeFlash_Mat;
  std::shared_ptr<Material> topbase_outer;
  // The board's own look, tinted with the theme: cells, the walls and the floor under the holes.
  std::shared_ptr<Material> board_Mat;
  std::shared_ptr<Material> boardWall_Mat;
  std::shared_ptr<Material> boardFloor_Mat;

  void Awake() override;
  void OnApplicationQuit() override;

  // Both flags are accepted for the callers' sake and ignored.
  void ChangeTheme(bool isInitial, bool isAutoIncrement, int position);
  void ChangeBG_Gradient(bool isInitial, bool isAutoIncrement, int position);
  void ChangeOuterColor(int position);
  void ApplyFirstTheme() { ChangeTheme(false, false, 0); }
  void ChangeTheme_Editor() { ChangeTheme(false, false, 1); }
  void ChangeTheme_Video() { ChangeTheme(false, false, 1); }
  void Switch_Last_Theme();
  // The theme the player chose in the store, by its index in `themes`, shown on every level
  // with its own backdrop from now on; -1 gives each level its own again.
  void ChooseTheme(int index);
  int chosenTheme() const { return chosen; }
  // Sets the mode tint and puts the current theme and gradient back on under it.
  void SetModeTint(const ModeTint& tint);
  const ModeTint& modeTint() const { return tint; }
  // The world being played; its own palette (if it has one) replaces the themes, a theme
  // chosen in the store included, and the current level's colours are put back on.
  void SetWorld(const std::string& name);
  const std::string& world() const { return worldName; }
  // The theme the level at `position` shows, as ChangeTheme picks it; null when none.
  const Theme* ThemeAt(int position) const;
  // How much darker a board's walls are than its plate.
  static constexpr float kWallShade = 0.82f;

 private:
  static constexpr float kFloorShade = 0.68f;
  ModeTint tint;
  int chosen = -1;
  std::string worldName;
  int themePosition = 0;
  int gradientPosition = 0;
  Color dayBottom = Color::white();  // the backdrop's bottom colour before the mode replaced it
  bool bottomReplaced = false;
  void BuildPlayOrders();
  void ApplyBackdrop(const BGGradient& g);
  void TintBoard(Color board);
};
