#pragma once
// The level builder and catalogue. Keeps the picture catalogue of every world and the
// level the player has reached in each, and builds a level's board on request: the
// picture becomes solid cells and holes with their colours, the floor grid, the walls
// and a handful of coins, under the level's colour theme. Randomness that shapes a board
// is seeded with the level number and the previous random state is restored afterwards.
//
//   Level_Creator.cpp       lifecycle, catalogue, progress, themes
//   Level_Creator_Grid.cpp  picture reading and board building
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/Tween.h"
#include "platform/core/ObjectHandle.h"
#include "platform/core/SceneSingleton.h"
#include "platform/math/Color.h"
#include "platform/storage/SettingKey.h"

class boundary;
class Cell;
class GameObject;
class Material;
class Transform;

class Level_Creator : public SceneSingleton<Level_Creator> {
 public:
  enum class _WORLDTYPE : int32_t { NORMAL = 0, CHRISTMAS = 1 };
  static const std::vector<std::string>& WorldNames();  // member names, by value
  // False when `name` is no world's name.
  static bool ParseWorld(const std::string& name, _WORLDTYPE& out);

  struct EXTRAWORLD {
    _WORLDTYPE worldName = _WORLDTYPE::NORMAL;
    std::vector<std::string> finalWorldPathList;  // "folder/file" without extension
    std::vector<int32_t> levelList;               // picture index of each level position
    std::string folderName;
    int32_t totalFiles = 0;
    int32_t CurrentLevel = 1;
  };

  // Stored progress: level numbers start at 1 and counts at 0.
  struct Keys {
    static inline const SettingKey<int32_t> CurrentLevel{"CurrentLevel", SettingStore::Encrypted, 1,
                                                         SettingBounds{.min = 1}};
    static inline const SettingKey<int32_t> levelPlayCounter{"levelPlayCounter", SettingStore::Encrypted, 0,
                                                             SettingBounds{.min = 0}};
    static inline const SettingKey<int32_t> TestLevelApplied{"TestLevelApplied", SettingStore::Encrypted, 0};
    // One per extra world, after its name: "CHRISTMAS_CurrentLevel".
    static inline const SettingKey<int32_t> worldCurrentLevel{"{}_CurrentLevel", SettingStore::Encrypted, 1,
                                                              SettingBounds{.min = 1}};
  };

  static inline int32_t emptyCount = 0;        // holes created since CreateLevel cleared it
  static inline int32_t levelPlayCounter = 0;  // levels played through since install

  // --- level map of the board being built ---------------------------------------
  int32_t levelWidth = 10;
  int32_t levelHeight = 5;
  std::vector<std::vector<char>> currentLevelMap;  // [row][column]: '0' solid, '1' hole
  std::vector<std::vector<Color>> currentColorMap;

  // --- board set-up (scene values) ----------------------------------------------
  float solidCubeScale = 1.01f;
  float emptyCubeScale = 0.92f;
  float cubeScale = 1;
  int32_t requireCounter = 15;
  bool isForceFlip = false;
  GameObject* levelParent = nullptr;
  GameObject* emptyCubeParent = nullptr;
  GameObject* emptyCube_Fall_Parent = nullptr;
  GameObject* solidCubeParent = nullptr;
  GameObject* coinParent = nullptr;
  GameObject* coinSpwanParent = nullptr;
  GameObject* GeneratedCubeParent = nullptr;
  GameObject* baseGrid_Square = nullptr;
  GameObject* baseGrid_Solid = nullptr;
  GameObject* baseOverlay = nullptr;
  std::shared_ptr<Material> floorTile_Mat;  // tiled once per cell
  std::shared_ptr<Material> overlay_Mat;    // look of baseOverlay, faded in by the effects
  Tween dt;                                 // the level's running effect tween
  boundary* boundyRef = nullptr;
  GameObject* solidCell_3D = nullptr;
  GameObject* EmptyCell_3D = nullptr;
  GameObject* coinObject_Android = nullptr;
  GameObject* coinObject = nullptr;
  GameObject* movingCube_Template = nullptr;  // the loose cube
  GameObject* templateHolder = nullptr;       // parent of the templates, parked far away

  std::vector<ObjectHandle> childObj;  // every cell object of the current board
  std::vector<Cell*> emptyCubeList;    // holes in diagonal-sweep order
  std::vector<Transform*> coinSpwanTranforms;
  std::vector<Cell*> movingCubesList;  // loose cubes of the level
  std::vector<Color> currentColorList;
  int32_t breakCounter = 0;

  // --- catalogue and progress ----------------------------------------------------
  _WORLDTYPE worldtype = _WORLDTYPE::NORMAL;
  std::vector<std::string> finalPathList;  // NORMAL world catalogue
  std::vector<int32_t> levelList;
  int32_t CurrentLevel = 1;  // reached in the NORMAL world
  std::vector<EXTRAWORLD> extraWorlds;
  EXTRAWORLD sceneWorld;                   // the record configured with the scene
  EXTRAWORLD* currentWorld = &sceneWorld;  // extra world being played (or sceneWorld)
  int32_t worldCurrentLevel = 1;
  std::vector<std::string> worldFinalList;
  std::vector<int32_t> worldlevelList;
  int32_t TestLevelApplied = 0;
  bool isVideoRecordMode = false;
  // Level built at start; -1 is the reached level (the command line sets it).
  int32_t startLevel = -1;

  // Started after the board of CreateLevel is built: the loose-cube pile plugs in here.
  std::function<void()> onBoardBuilt;

  Level_Creator();
  Level_Creator(const Level_Creator&) = delete;

  void Awake() override;
  void Start() override;

  void CreateLevel(int desireLevel);
  void GetWorldData(_WORLDTYPE type);
  void IncrementLevel(int count);
  int GetHighestUnlockedLevel(_WORLDTYPE type) const;
  void ReadData();
  void WriteData();
  void SetLevelTheme(bool isInitial);
  void ApplyWorldLevels();
  // Rebuilds each record's lists from assets/Resources/<folderName>/*.png.
  static void ApplyWorldLevels(std::vector<EXTRAWORLD>& worlds, const std::string& assetsDir);
  // File names with every run of digits padded to 4 places: "9" sorts before "10".
  static std::string SortKey(const std::string& fileName);

  void Load_Level_From_Image(int LevelNumber);
  void GenerateLevel();
  void ClearObjects();

 private:
  bool ReadPicture(const std::string& resourcePath, bool mirrored);
  void UseFallbackPicture();
  void PlaceCoins();
  void PlaceCells();
  void PlaceSolidRuns(int row, float halfW, float halfH);
};
