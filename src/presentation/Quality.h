#pragma once
// One quality profile: what the renderer and the clock do while it is in use, and the scene
// objects shown with it. The scene's profiles come from assets/scene/quality.json.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/EnumNames.h"
#include "platform/core/ObjectHandle.h"

#define QUALITY_SHADOWTYPE_MEMBERS(X) X(DISABLED) X(LOW) X(MEDIUM) X(HIGH) X(VERYHIGH)
BRIMFOLD_ENUM(ShadowType, int32_t, QUALITY_SHADOWTYPE_MEMBERS)
#define QUALITY_ANTIALIASING_TYPE_MEMBERS(X) X(DISABLED) X(_2X) X(_4X) X(_8X)
BRIMFOLD_ENUM(ANTIALIASING_TYPE, int32_t, QUALITY_ANTIALIASING_TYPE_MEMBERS)
#define QUALITY_ANTISTROPIC_TEXTURE_MEMBERS(X) X(DISABLED) X(PER_TEXTURE) X(FORCED_ON)
BRIMFOLD_ENUM(ANTISTROPIC_TEXTURE, int32_t, QUALITY_ANTISTROPIC_TEXTURE_MEMBERS)

struct Quality {
  std::string name;  // for the studio: "low", "medium", "high"
  ShadowType shadowtype = ShadowType::DISABLED;
  ANTIALIASING_TYPE antialiasingType = ANTIALIASING_TYPE::DISABLED;
  ANTISTROPIC_TEXTURE antistropicTexture = ANTISTROPIC_TEXTURE::DISABLED;
  float TimeStep = 0.015f;                   // physics step length, seconds
  int32_t FrameRate = 60;                    // target frames per second
  float ResolutionFactor = 1;                // render resolution divisor; 1 keeps the native resolution
  int32_t SolverPasses = 8;                  // contact solver passes per physics step
  std::vector<ObjectHandle> ActivateObject;  // shown while this profile is in use

  static const std::vector<std::string>& ShadowTypeNames() { return ShadowType_Names(); }
  static const std::vector<std::string>& AntialiasingNames() { return ANTIALIASING_TYPE_Names(); }
  static const std::vector<std::string>& AnisotropicNames() { return ANTISTROPIC_TEXTURE_Names(); }
};
