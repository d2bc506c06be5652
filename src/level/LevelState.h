#pragma once
// The class-wide values of the game's level classes for one engine (see EnginePart): each class
// reads and writes them under its own names, and every engine starts from the defaults written here.
#include <cstdint>
#include <vector>

#include "platform/core/EnginePart.h"
#include "platform/core/EnumNames.h"
#include "platform/math/Color.h"

// The shape of a pile (ShapeBuilder::_SHAPETYPE).
#define SHAPEBUILDER_SHAPE_MEMBERS(X) X(RANDOM) X(CIRCLE) X(RECTANGLE) X(PYRAMID) X(IMAGES) X(NONE)
BRIMFOLD_ENUM(ShapeBuilderShape, int32_t, SHAPEBUILDER_SHAPE_MEMBERS)

struct LevelState : EnginePart<LevelState> {
  // LevelProgress
  int32_t levelPlayCounter = 0;  // levels played through since install
  // Level_Creator
  int32_t emptyCount = 0;  // holes created since CreateLevel cleared it
  // ShapeBuilder
  ShapeBuilderShape shapetype = ShapeBuilderShape::RANDOM;
  // Stats
  std::vector<int32_t> LEVEL_COUNT;  // levels per set
  int32_t LEVELS_TOTAL = 0;
  std::vector<int32_t> LevelLockStatus;  // 1 = unlocked
  int32_t LastUnlockedLevel = 0;
  std::vector<Color> LevelSetColors;
  Color BackgroundColor{};
  Color LockedColor{};
  Color BlueColor{};
  Color RedColor{};
  Color LightGreyColor{};
  Color BlackColor{};
  Color PurpleColor{};
  Color OrangeColor{};
  // movingCube
  int64_t catchReturns = 0;
};
