#pragma once
// Builds the board of a level: reads the level picture into the level map (alpha 0 a solid
// cell, any other alpha a hole showing the pixel's colour), then makes one cell object per
// pixel, lays out the floor grid and the walls, and places 6 to 12 coins on shuffled spawn
// points. The build is linear in the cells. The caller seeds the random generator, so a
// level always gets the same coins.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ObjectHandle.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

class boundary;
class Cell;
class Component;
class GameObject;
class Material;
class Transform;

class BoardBuilder {
 public:
  // The board's tweens and objects belong to `owner` and its scene.
  explicit BoardBuilder(Component& owner) : owner(owner) {}
  BoardBuilder(const BoardBuilder&) = delete;
  BoardBuilder& operator=(const BoardBuilder&) = delete;

  // --- level map of the board being built -----------------------------------------
  int32_t levelWidth = 10;
  int32_t levelHeight = 5;
  std::vector<std::vector<char>> currentLevelMap;  // [row][column]: '0' solid, '1' hole
  std::vector<std::vector<Color>> currentColorMap;

  // --- set-up (scene values) ------------------------------------------------------
  float solidCubeScale = 1.01f;
  float emptyCubeScale = 0.92f;
  float cubeScale = 1;
  bool isForceFlip = false;  // mirror every level
  GameObject* levelParent = nullptr;
  GameObject* emptyCubeParent = nullptr;
  GameObject* emptyCube_Fall_Parent = nullptr;
  GameObject* solidCubeParent = nullptr;
  GameObject* coinParent = nullptr;
  GameObject* coinSpwanParent = nullptr;
  GameObject* GeneratedCubeParent = nullptr;  // the loose cubes
  GameObject* baseGrid_Square = nullptr;
  GameObject* baseGrid_Solid = nullptr;
  GameObject* baseOverlay = nullptr;
  std::shared_ptr<Material> floorTile_Mat;  // tiled once per cell
  std::shared_ptr<Material> overlay_Mat;    // look of baseOverlay, faded in by the effects
  boundary* boundyRef = nullptr;
  GameObject* solidCell_3D = nullptr;
  GameObject* EmptyCell_3D = nullptr;
  GameObject* coinObject_Android = nullptr;
  GameObject* coinObject = nullptr;
  GameObject* movingCube_Template = nullptr;  // the loose cube
  GameObject* templateHolder = nullptr;       // parent of the templates, parked far away
  // The capture build's look, put on each new board before its cells are placed; set by the
  // scene set-up, skipped when empty.
  std::function<void()> RestyleBoard;

  // --- the built board ------------------------------------------------------------
  int32_t requireCounter = 15;         // holes of the board
  std::vector<ObjectHandle> childObj;  // every cell object of the board
  std::vector<Cell*> emptyCubeList;    // holes in diagonal-sweep order
  std::vector<Transform*> coinSpwanTranforms;

  // Takes the templates out of sight and out of play and gathers the coin spawn points.
  void PrepareTemplates();
  // Fills the level map from a picture; false (with a log line) when it cannot be read.
  bool ReadPicture(const std::string& resourcePath, bool mirrored);
  // The file of a level picture named as the catalogue names it ("NORMAL/3").
  static std::string PicturePath(const std::string& resourcePath);
  // One white hole: keeps a level playable when no picture could be read.
  void UseFallbackPicture();
  void GenerateLevel();
  // Destroys the previous board's cells and coins, and its loose cubes unless told to keep them.
  void ClearObjects(bool withLooseCubes = true);
  // The world box of the built board: the walls' box and the base plate under it.
  void WorldBox(Vector3& min, Vector3& max) const;

 private:
  void ResetParents();
  void ScaleFloor();
  void PlaceCoins();
  void PlaceCells();
  void PlaceSolidRuns(int row, float halfW, float halfH);
  void SortHoles();

  Component& owner;
};
