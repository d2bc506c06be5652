#pragma once
// The material sets of the two visual modes: a 3D and a 2D variant of the grid, solid,
// player, empty, border and base-gradient materials, set on the scene.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EnumNames.h"
#include "platform/core/SceneSingleton.h"

class Material;

class ModeManager : public SceneSingleton<ModeManager> {
 public:
#define MODEMANAGER_CURRENTMODE_MEMBERS(X) X(_3D) X(_2D)
  BRIMFOLD_CLASS_ENUM(_CURRENTMODE, int32_t, MODEMANAGER_CURRENTMODE_MEMBERS, ModeNames)

  _CURRENTMODE currentMode = _CURRENTMODE::_3D;
  std::shared_ptr<Material> gridMat, gridMat_3D;
  std::shared_ptr<Material> solidMat, solidMat_3D;
  std::shared_ptr<Material> playerMat, playerMat_3D;
  std::shared_ptr<Material> emptyMat, emptyMat_3D;
  std::shared_ptr<Material> borderMat, borderMat_3D;
  std::shared_ptr<Material> baseGradient, baseGradient_3D;

  void Awake() override;
};
