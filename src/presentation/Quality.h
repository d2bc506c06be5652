#pragma once
// One quality profile: what the renderer and the clock do while it is in use, and the scene
// objects shown with it. The scene's profiles come from assets/scene/quality.json.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/ObjectHandle.h"

enum class ShadowType : int32_t { DISABLED = 0, LOW = 1, MEDIUM = 2, HIGH = 3, VERYHIGH = 4 };
enum class ANTIALIASING_TYPE : int32_t { DISABLED = 0, _2X = 1, _4X = 2, _8X = 3 };
enum class ANTISTROPIC_TEXTURE : int32_t { DISABLED = 0, PER_TEXTURE = 1, FORCED_ON = 2 };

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

  static std::vector<std::string> ShadowTypeNames() { return {"DISABLED", "LOW", "MEDIUM", "HIGH", "VERYHIGH"}; }
  static std::vector<std::string> AntialiasingNames() { return {"DISABLED", "_2X", "_4X", "_8X"}; }
  static std::vector<std::string> AnisotropicNames() { return {"DISABLED", "PER_TEXTURE", "FORCED_ON"}; }
};
