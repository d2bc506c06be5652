#pragma once
// The level select window: one scrollable grid of level buttons per world, numbered from 1.
// Levels up to the highest one unlocked in that world are playable and shown in colour; later
// ones are greyed and ignore taps. A tap on a playable level builds it at once and closes the
// window. The grids come from the scene set-up (scene/LevelSelectObjects).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "level/LevelCatalogue.h"
#include "platform/math/Color.h"
#include "platform/core/SceneSingleton.h"
#include "store/ch_element.h"

class Image;
class Kel_Events;
class Label;
class ScrollView;
struct UiMaterial;

// One level button of a grid.
class lvl_element : public Component {
 public:
  // The store entries' kinds of unlock; carried, not read.
  using UNLOCKTYPE = ch_element::UNLOCKTYPE;
  // What the button shows: a level past the highest one reached is locked, the highest one is
  // the one to play next, those before it are completed.
  enum class State { Locked, Current, Completed };
  static State StateOf(int level, int highest);
  // The face's raised edge and the number's outline, in colour and locked.
  struct Paint {
    Color edge;
    Color outline;
  };

  int32_t Index = 0;        // the level number handed to the catalogue
  int32_t PlacedIndex = 0;  // position in its grid, from 0
  bool Unlock_Status = false;
  UNLOCKTYPE unlock_Type = UNLOCKTYPE::FREE;
  int32_t REQUIRED_VIDEO_AMOUNT = 0;
  Image* ch_Image = nullptr;  // the button's face
  GameObject* coin_btn = nullptr;
  Label* lbl_lvlNumber = nullptr;
  LevelCatalogue::_WORLDTYPE worldtype = LevelCatalogue::_WORLDTYPE::NORMAL;
  State state = State::Locked;
  // The marks of the states (any may be missing): a lock, the ring of the level to play next,
  // a tick on a completed level.
  GameObject* lockMark = nullptr;
  GameObject* currentMark = nullptr;
  GameObject* completedMark = nullptr;
  Paint openPaint;
  Paint lockedPaint;

  // Shows `s`: the marks, and the face in colour or in `lockedLook`.
  void ShowState(State s, const std::shared_ptr<const UiMaterial>& lockedLook);
  // Parses the object's name into Index; "Error at " and the name go to the log when it is
  // not a number.
  void GetIndex();
  // Plays this level when it is unlocked.
  void Select_Click();

  void DescribeForDriver(std::map<std::string, FieldValue>& out) const override;
};

// The clickable part of a level button.
class lvl_button : public Component {
 public:
  enum class BUTTON_TYPE : int32_t { VIDEO = 0, SELECT = 1, COIN = 2, DISTANCE = 3 };
  BUTTON_TYPE btn_type = BUTTON_TYPE::SELECT;
  lvl_element* parentElement = nullptr;

  // SELECT buttons pass the tap to their level; the other kinds do nothing.
  void OnClick();
};

class Level_UI_Manager : public SceneSingleton<Level_UI_Manager> {
 public:
  using _WORLDTYPE = LevelCatalogue::_WORLDTYPE;

  // One world's grid.
  struct _LEVEL_SCROLL {
    _WORLDTYPE worldtype = _WORLDTYPE::NORMAL;
    ScrollView* scrollRect = nullptr;
    std::vector<lvl_element*> lvl_Elements;  // element j stands for level j + 1
    int32_t horizontal_elementCount = 1;     // buttons per row
    float contentHeight = 0;                 // height of one row of the content
  };

  // What the level select asks of the flow above it; the scene set-up fills them in, an empty
  // link is skipped.
  struct Links {
    std::function<bool()> IsResetting;   // a level change is under way: a pick waits
    std::function<void()> LevelChanged;  // the labels and progress bar of the new level
  };
  Links links;

  Kel_Events* levelSelection_Kel = nullptr;             // the window
  std::shared_ptr<const UiMaterial> greyScaleMaterial;  // look of a locked level
  std::vector<_LEVEL_SCROLL> levelscroll;

  void Awake() override;
  void Start() override;

  // Shows the window; `isGift` changes nothing.
  void Level_Window_Click(bool isGift);
  // Closes the window with its closing animation.
  void Close_Click();
  // Makes `worldtype` the world being played, builds level `index` of it and closes the window.
  // Ignored while the board is being reset.
  void Select_Click(_WORLDTYPE worldtype, int index);
  // Locks every button past its world's highest unlocked level and unlocks the others.
  void RefreshLevel_UI();
  // Scrolls every grid of `type` so that level `currentLevel` is in view.
  void UpdateScrollRectPosition(_WORLDTYPE type, int currentLevel);
  // The first grid of that world, or none.
  _LEVEL_SCROLL* GetScrollType(_WORLDTYPE type);

  // The content's y that brings level `currentLevel` into view.
  static float ScrollOffset(float contentHeight, int currentLevel, int perRow);

 private:
  void ExposeFields();
};
