#pragma once
// The level component: builds the level of the world being played on request, under the
// level's colour theme, from three parts that each keep one concern:
//
//   catalogue  LevelCatalogue  the pictures of every world and the picture of each level
//   progress   LevelProgress   the level reached in every world, stored where it never drops
//   board      BoardBuilder    the level map read from a picture, and the board built from it
//   pile       LevelPile       the loose cubes, one per hole, stood in the level's pile shape
//   effects    LevelEffects    the finished picture's show and the taps that break it
//
// The world being played is `worldtype` alone: the world lists and the record shown for it
// are looked up from it, never copied. Randomness that shapes a board is seeded with the
// level number and the previous random state is restored afterwards.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "level/BoardBuilder.h"
#include "level/LevelCatalogue.h"
#include "level/LevelEffects.h"
#include "level/LevelPile.h"
#include "level/LevelProgress.h"
#include "level/LevelState.h"
#include "platform/animation/Tween.h"
#include "platform/core/Event.h"
#include "platform/core/SceneSingleton.h"
#include "platform/core/StateField.h"
#include "platform/math/Color.h"

class Cell;
class GameObject;

class Level_Creator : public SceneSingleton<Level_Creator> {
 public:
  using _WORLDTYPE = LevelCatalogue::_WORLDTYPE;
  using EXTRAWORLD = LevelCatalogue::EXTRAWORLD;

  static constexpr StateField<&LevelState::emptyCount> emptyCount{};

  LevelCatalogue catalogue;
  LevelProgress progress{catalogue};
  BoardBuilder board{*this};

  // --- the level in play ------------------------------------------------------------
  _WORLDTYPE worldtype = _WORLDTYPE::NORMAL;  // set by the level select
  int32_t worldCurrentLevel = 1;              // level number of the board being played
  EXTRAWORLD sceneWorld;                      // the record shown while the NORMAL world plays
  bool isVideoRecordMode = false;
  bool isArtCaptureMode = false;  // the capture build stages stills instead of videos
  // Level built at start; -1 is the reached level (the command line sets it).
  int32_t startLevel = -1;

  // --- the finishing effects and the loose-cube pile --------------------------------
  Tween dt;  // the level's running effect tween
  std::vector<Cell*> movingCubesList;
  std::vector<Color> currentColorList;
  int32_t breakCounter = 0;
  GameObject* destoryPlate = nullptr;  // shown by the capture build while it changes level
  // CreateLevel's last step: the scene set-up starts the loose-cube pile here.
  std::function<void()> onBoardBuilt;
  // What the level asks of the parts above it (the flow, the capture build). The scene set-up
  // fills them in; an empty link is skipped.
  struct Links {
    std::function<void()> HoleFilled;             // a loose cube reached a hole: the fill count
    std::function<void()> CloseBreakWindow;       // the first break tap
    std::function<void()> BreakModeFinished;      // the last break has fallen
    std::function<bool()> KeepsLooseCubes;        // the capture build's level hop keeps the pile
    std::function<std::string()> CapturePicture;  // the capture build's picture; empty: none
    std::function<void()> LevelBuilt;             // a board was built: the HUD names its level
  };
  Links links;
  LevelPile pile{*this};
  LevelEffects effects{*this};  // the finished picture's show and break

  Level_Creator();
  Level_Creator(const Level_Creator&) = delete;

  void Awake() override;
  void Start() override;

  // The record of the extra world being played; sceneWorld in the NORMAL world.
  EXTRAWORLD& currentWorld();
  // The catalogue of the world being played.
  const std::vector<std::string>& worldFinalList() const { return catalogue.Pictures(worldtype); }
  const std::vector<int32_t>& worldlevelList() const { return catalogue.Levels(worldtype); }

  void CreateLevel(int desireLevel);
  // Makes `type` the world being played and worldCurrentLevel its reached level. A world the
  // catalogue lacks logs and plays NORMAL.
  void GetWorldData(_WORLDTYPE type);
  void IncrementLevel(int count) { progress.IncrementLevel(worldtype, count); }
  int GetHighestUnlockedLevel(_WORLDTYPE type) const { return progress.GetHighestUnlockedLevel(type); }
  void ReadData() { progress.ReadData(); }
  void WriteData() { progress.WriteData(); }
  void SetLevelTheme(bool isInitial);
  // Rebuilds the extra worlds' lists from the picture folders under the assets folder.
  void ApplyWorldLevels();

  // Fills the level map from the picture of a 1-based level of the world being played.
  void Load_Level_From_Image(int LevelNumber);
  void GenerateLevel();
  void ClearObjects();

  // Stands one loose cube per hole in the level's pile shape (a timed sequence).
  void SpwanMovingCubes() { pile.Start(); }
  void DoPatternEffect() { effects.DoPatternEffect(); }
  void DoWaveEffect() { effects.DoWaveEffect(); }
  void DoBreakEffect() { effects.DoBreakEffect(); }

 private:
  void ExposeFields();
  // No tuning value shapes a board: a new tuning record changes nothing here.
  void OnXmlLoaded() {}

  Event<>::Subscription xmlLoaded;
};
