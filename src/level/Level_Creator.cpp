/*
 * Runs the building of a level from start to finish: it settles which world and level number are
 * played, clears the old board, finds a picture and has the board laid out from it. CreateLevel
 * drives that sequence, and Start enters it through GetWorldData. The catalogue answers which
 * picture belongs to a level, progress answers how far a world has been played, and the board does
 * the reading and placing. The steps share worldtype and worldCurrentLevel, so both must be
 * settled before the theme, the random seed and the picture are chosen from them.
 */
#include "level/Level_Creator.h"

#include "config/XML_CONSTANTS.h"
#include "level/Cell.h"
#include "level/movingCube.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Random.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshRenderer.h"
#include "presentation/ThemeManager.h"
#include "ui/KelGlobal.h"

Level_Creator::Level_Creator() { sceneWorld.folderName = LevelCatalogue::WorldName(_WORLDTYPE::NORMAL); }

void Level_Creator::Awake() {
  xmlLoaded = XML_CONSTANTS::on_XML_Loaded->Subscribe([this] { OnXmlLoaded(); });
  emptyCount = 0;
  ReadData();
  board.PrepareTemplates();
  ExposeFields();
}

void Level_Creator::ExposeFields() {
  ExposeAs("Level_Creator.requireCounter", &board.requireCounter);
  EXPOSE(worldCurrentLevel);
  ExposeAs("Level_Creator.CurrentLevel", &progress.CurrentLevel);
  ExposeAs("Level_Creator.levelWidth", &board.levelWidth);
  ExposeAs("Level_Creator.levelHeight", &board.levelHeight);
  ExposeAs("Level_Creator.cubeScale", &board.cubeScale);
  ExposeAs("Level_Creator.solidCubeScale", &board.solidCubeScale);
  ExposeAs("Level_Creator.emptyCubeScale", &board.emptyCubeScale);
  ExposeAs("Level_Creator.isForceFlip", &board.isForceFlip);
  ExposeAs("Level_Creator.TestLevelApplied", &progress.TestLevelApplied);
  EXPOSE(isVideoRecordMode);
  EXPOSE(isArtCaptureMode);
  EXPOSE(breakCounter);
  ExposeAs("Level_Creator.finalPathList", &catalogue.finalPathList);
  ExposeAs("Level_Creator.levelList", &catalogue.levelList);
  EXPOSE(emptyCount);
  ExposeAs("Level_Creator.levelPlayCounter", &LevelProgress::levelPlayCounter);
  EXPOSE_ENUM(worldtype, LevelCatalogue::WorldNames());
  effects.Expose(serial());
  FieldRegistry::Expose("movingCube.catchReturns", serial(), &movingCube::catchReturns);
  // The lists of the world being played are the catalogue's own, looked up at each read.
  FieldRegistry::Add(
      "Level_Creator.worldFinalList", serial(), [this] { return FieldRegistry::ToValue(worldFinalList()); },
      [this](const FieldValue& v) {
        // A null list means there is no record to edit, so the error text is returned in place of
        // a conversion result.
        auto* list = catalogue.EditPictures(worldtype);
        return list ? FieldRegistry::FromValue(v, *list) : "the catalogue has no such world";
      });
  FieldRegistry::Add(
      "Level_Creator.worldlevelList", serial(), [this] { return FieldRegistry::ToValue(worldlevelList()); },
      [this](const FieldValue& v) {
        auto* list = catalogue.EditLevels(worldtype);
        return list ? FieldRegistry::FromValue(v, *list) : "the catalogue has no such world";
      });
}

void Level_Creator::Start() {
  // The cell's own renderer reference is preferred; the component lookup covers a template whose
  // reference is still null.
  if (!isVideoRecordMode && board.movingCube_Template && ThemeManager::instance)
    if (Cell* cell = board.movingCube_Template->GetComponent<Cell>())
      if (auto* renderer = cell->mr ? cell->mr : board.movingCube_Template->GetComponent<MeshRenderer>())
        renderer->sharedMaterial = ThemeManager::instance->movingcube_Mat_Instance;
  // Needed even in video record mode, where no board is built here but worldCurrentLevel must
  // still match the world.
  GetWorldData(worldtype);
  if (!isVideoRecordMode) CreateLevel(startLevel);
  // The level select's RefreshLevel_UI follows here once that screen lands.
}

Level_Creator::EXTRAWORLD& Level_Creator::currentWorld() {
  EXTRAWORLD* played = catalogue.Find(worldtype);
  return played ? *played : sceneWorld;
}

void Level_Creator::GetWorldData(_WORLDTYPE type) {
  if (!catalogue.Has(type)) {
    Log::Warning("The level catalogue has no world " + LevelCatalogue::WorldName(type) + ": playing " +
                 LevelCatalogue::WorldName(_WORLDTYPE::NORMAL));
    type = _WORLDTYPE::NORMAL;
  }
  worldtype = type;
  // This overwrites any level number chosen earlier, so a caller that wants another level must set
  // it afterwards, as CreateLevel does.
  worldCurrentLevel = progress.Reached(type);
}

void Level_Creator::ApplyWorldLevels() { catalogue.ApplyWorldLevels(Paths::assetsPath()); }

void Level_Creator::SetLevelTheme(bool isInitial) {
  if (isVideoRecordMode || !ThemeManager::instance) return;
  ThemeManager& tm = *ThemeManager::instance;
  const int level = worldCurrentLevel - 1;
  // Adding n before the second remainder keeps the index in range for negative values: with 5
  // themes, level 8 gives 7 % 5 = 2 and level 0 gives -1, which becomes 4. n must not be zero,
  // hence the empty checks below.
  auto wrap = [](int v, int n) { return ((v % n) + n) % n; };
  if (!tm.themes.empty()) tm.ChangeTheme(isInitial, false, wrap(level, static_cast<int>(tm.themes.size())));
  if (!tm.OuterGradients.empty())
    tm.ChangeBG_Gradient(isInitial, false, wrap(level, static_cast<int>(tm.OuterGradients.size())));
}

// Tries its sources in turn and stops at the first that reads: the capture picture, the level's
// own picture, the world's first picture, then the fallback.
void Level_Creator::Load_Level_From_Image(int LevelNumber) {
  const std::optional<LevelCatalogue::Pass> pass = catalogue.PassOf(worldtype, LevelNumber);
  if (!pass) {
    Log::Error("The level catalogue of this world is empty");
    board.UseFallbackPicture();
    return;
  }
  // Levels repeat after the last picture, every second pass mirrored. The video-capture build
  // films the pictures of its own list.
  const bool mirrored = board.isForceFlip || pass->mirrored;
  // The capture picture follows only the forced flip, not the mirrored pass. An empty name or a
  // failed read falls through to the catalogue.
  if (isVideoRecordMode && links.CapturePicture) {
    const std::string picture = links.CapturePicture();
    if (!picture.empty() && board.ReadPicture(picture, board.isForceFlip)) return;
  }
  if (const auto path = catalogue.PathAt(worldtype, pass->position)) {
    Log::Info(*path);
    if (board.ReadPicture(*path, mirrored)) return;
  } else {
    Log::Error("Level " + std::to_string(LevelNumber) + " has no picture in the catalogue");
  }
  // Position 0 has just been tried above, so it is not read a second time.
  if (const auto first = pass->position != 0 ? catalogue.PathAt(worldtype, 0) : std::nullopt) {
    Log::Warning("Building the first level of the world instead: " + *first);
    if (board.ReadPicture(*first, mirrored)) return;
  }
  board.UseFallbackPicture();
}

void Level_Creator::GenerateLevel() {
  board.GenerateLevel();
  // Adds to the count instead of setting it, so CreateLevel has to zero emptyCount first.
  emptyCount += board.requireCounter;
}

void Level_Creator::ClearObjects() {
  // Both tweens are stopped before the objects are cleared, so neither is still running on a board
  // that is being taken down.
  KelGlobal::Kel_KillTween(dt);
  KelGlobal::Kel_KillTween(effects.shaketween);
  // The video-capture build keeps the pile from one level to the next.
  board.ClearObjects(!(links.KeepsLooseCubes && links.KeepsLooseCubes()));
}

void Level_Creator::CreateLevel(int desireLevel) {
  GetWorldData(worldtype);
  ClearObjects();
  breakCounter = 0;
  emptyCount = 0;
  movingCubesList.clear();
  Log::Info("CREATING LEVEL ");
  // Must follow GetWorldData, which has just loaded the reached level. With level 12 reached, a
  // request for 5 builds 5 and -1 builds 12.
  if (desireLevel != -1) worldCurrentLevel = desireLevel;
  SetLevelTheme(true);
  currentColorList.clear();

  // The picture read and the board build must both stay between InitState and SetState; the
  // callbacks below already run on the restored state.
  const Random::State saved = Random::GetState();
  Random::InitState(worldCurrentLevel);
  Load_Level_From_Image(worldCurrentLevel);
  GenerateLevel();
  Random::SetState(saved);
  // The new board's pile moves the same whatever boards were played before it.
  if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->StartAfresh();

  if (onBoardBuilt) onBoardBuilt();
  if (links.LevelBuilt) links.LevelBuilt();
}
