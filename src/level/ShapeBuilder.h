#pragma once
// Where the loose cubes of a level stand before play. Chooses a pile shape that can hold the
// level's cubes (cylinders, a rectangular tower of walls, a stepped pyramid, or stacked
// copies of a pattern image) and fills arrays of local positions and Euler rotations; the
// level builder places the cubes from them. The caller seeds the random generator, so a
// level always gets the same pile. Creates no objects, except the ring layout of BuildShape,
// which is a scene set-up aid.
#include <cstdint>
#include <string>
#include <vector>

#include "level/LevelState.h"
#include "platform/core/SceneSingleton.h"
#include "platform/core/StateField.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

class GameObject;

class ShapeBuilder : public SceneSingleton<ShapeBuilder> {
 public:
  using _SHAPETYPE = ShapeBuilderShape;
  static const std::vector<std::string>& ShapeNames() { return ShapeBuilderShape_Names(); }

  // The shape of the current pile; NONE builds no pile at all.
  static constexpr StateField<&LevelState::shapetype> shapetype{};
  // Piles above this size are pyramids whatever else could hold them.
  static constexpr int32_t kPyramidMinimum = 700;

  // --- capacity rules and spacing (scene values) ----------------------------------
  int32_t CIRCLE_MAX_FLOOR = 18;
  int32_t CIRCLE_CUBES_PER_FLOOR = 15;
  int32_t CIRCLE_MAX_CIRCLES = 2;
  float CIRCLE_MAX_RADIUS = 1.2f;
  int32_t PYRAMID_MAX_HEIGHT = 10;
  float PYRAMID_PLACMENT_OFFSET = 1.2f;
  int32_t RECTANGLE_MAX_FLOOR = 18;
  int32_t RECTANGLE_MAX_WIDTH = 6;
  int32_t RECTANGLE_MAX_HEIGHT = 3;
  float IMAGE_OFFSET = 1;
  float FLOOR_OFFSET = 0;
  int32_t TEST_IMAGE_NUMBER = 1;

  int32_t currentTotalCubes = 0;
  std::vector<_SHAPETYPE> avilalbeShapes;

  // --- the ring layout of BuildShape ----------------------------------------------
  GameObject* ringTemplate = nullptr;
  int32_t shapeCountPerFloor = 24;
  float radius = 10;
  int32_t FloorCount = 5;
  float HeightDifference = 1;
  float angleOffset = 0;  // also the last ring offset of a cylinder

  // --- the pattern image of the image shape ---------------------------------------
  int32_t levelWidth = 0;
  int32_t levelHeight = 0;
  std::vector<std::vector<char>> currentLevelMap;  // [row][column]: '1' a cube
  std::vector<std::vector<Color>> currentColorMap;

  void Awake() override;

  // Fills `positions` and `rotations` (one entry per cube; both the same length) with the
  // pile around `parentPosition`. Entries a shape leaves unset stay zero.
  void ChooseShape(_SHAPETYPE p_shapetype, std::vector<Vector3>& positions, std::vector<Vector3>& rotations,
                   float cubeScale, Vector3 parentPosition);
  // Fills avilalbeShapes with the candidates that can hold currentTotalCubes, in order.
  void GetAvaialbleShapes(const std::vector<_SHAPETYPE>& candidates);
  // Cubes in a pyramid of `Height` steps: 4 × (1² + … + (Height − 1)²).
  static int32_t GetTotalPyramidCubes(int32_t Height);

  void BuildCubePillarCylinder(std::vector<Vector3>& positions, std::vector<Vector3>& rotations, float ringRadius,
                               int32_t perRing, float ringHeight, Vector3 centre);
  void BuildCubeRectangle(std::vector<Vector3>& positions, int32_t xWidth, int32_t yWidth, float cubeScale,
                          float placementOffset, Vector3 parentPosition);
  void BuildCubePyramid(std::vector<Vector3>& positions, int32_t height, float cubeScale, float placementOffset,
                        Vector3 parentPosition);
  void BuildFromImage(std::vector<Vector3>& positions, float cubeScale, Vector3 parentPosition);
  // Reads pattern image `number` (SourcePatterns/Image<number>) into the pattern map,
  // mirrored left-to-right; false (logged) when it cannot be read.
  bool Load_Level_From_Image(int32_t number);
  // Lays out FloorCount rings of shapeCountPerFloor copies of the ring template under this
  // object, replacing the previous ones.
  void BuildShape();

 private:
  void BuildCylinders(std::vector<Vector3>& positions, std::vector<Vector3>& rotations, float cubeScale,
                      Vector3 parentPosition);
  void BuildRectangle(std::vector<Vector3>& positions, float cubeScale, Vector3 parentPosition);
  void BuildPyramid(std::vector<Vector3>& positions, float cubeScale, Vector3 parentPosition);
  void BuildImage(std::vector<Vector3>& positions, float cubeScale, Vector3 parentPosition);
};
