#pragma once
// Rendering quality switches, applied by the renderer from the next frame on. Reset with
// every new engine.
enum class ShadowResolution { Low, Medium, High, VeryHigh };
enum class AnisotropicFiltering { Disable, Enable, ForceEnable };

class QualitySettings {
 public:
  // Multisample anti-aliasing: 0 (off), 2, 4 or 8 samples; other values round down.
  static inline int antiAliasing = 0;
  // Enable: textures with anisoLevel > 1 filter anisotropically; ForceEnable: all do.
  static inline AnisotropicFiltering anisotropicFiltering = AnisotropicFiltering::Enable;
  static inline ShadowResolution shadowResolution = ShadowResolution::Medium;
  // Shadows are cast within this distance of the camera.
  static inline float shadowDistance = 60.0f;

  // Side of the shadow map in texels for a resolution setting.
  static int ShadowMapSize(ShadowResolution r);
  // The sample count the renderer uses for an antiAliasing value.
  static int SampleCount(int requested);
  static void Reset();
};
