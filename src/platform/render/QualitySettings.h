#pragma once
// Rendering quality switches, applied by the renderer from the next frame on. The values
// live in the running engine's state (QualitySettingsState), so every engine starts from the
// defaults below.
#include "platform/core/EngineCurrent.h"
#include "platform/core/StateField.h"

enum class ShadowResolution { Low, Medium, High, VeryHigh };
// Disable: no light casts shadows, whatever its own setting; the other two leave it to the light.
enum class ShadowQuality { Disable, HardOnly, All };
enum class AnisotropicFiltering { Disable, Enable, ForceEnable };

struct QualitySettingsState : EngineCurrent<QualitySettingsState> {
  // Multisample anti-aliasing: 0 (off), 2, 4 or 8 samples; other values round down.
  int antiAliasing = 0;
  // Enable: textures with anisoLevel > 1 filter anisotropically; ForceEnable: all do.
  AnisotropicFiltering anisotropicFiltering = AnisotropicFiltering::Enable;
  ShadowQuality shadows = ShadowQuality::All;
  ShadowResolution shadowResolution = ShadowResolution::Medium;
  // Shadows are cast within this distance of the camera.
  float shadowDistance = 60.0f;
};

class QualitySettings {
 public:
  static constexpr StateField<&QualitySettingsState::antiAliasing> antiAliasing{};
  static constexpr StateField<&QualitySettingsState::anisotropicFiltering> anisotropicFiltering{};
  static constexpr StateField<&QualitySettingsState::shadows> shadows{};
  static constexpr StateField<&QualitySettingsState::shadowResolution> shadowResolution{};
  static constexpr StateField<&QualitySettingsState::shadowDistance> shadowDistance{};

  // Side of the shadow map in texels for a resolution setting.
  static int ShadowMapSize(ShadowResolution r);
  // The sample count the renderer uses for an antiAliasing value.
  static int SampleCount(int requested);
};
