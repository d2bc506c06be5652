#pragma once
// Scene-wide look: fog, ambient light and the full-screen background drawn behind the
// board by cameras that clear to it. Reset with every new engine.
#include <memory>

#include "platform/math/Color.h"

class Material;

class RenderSettings {
 public:
  enum class FogMode { Linear, Exponential };

  static inline bool fog = false;
  static inline FogMode fogMode = FogMode::Linear;
  static inline Color fogColor{0.85f, 0.9f, 1.0f, 1.0f};
  static inline float fogStartDistance = 30.0f;
  static inline float fogEndDistance = 90.0f;
  static inline float fogDensity = 0.01f;
  // Hemisphere ambient: light from above and from below the horizon.
  static inline Color ambientSkyColor{0.50f, 0.53f, 0.60f, 1.0f};
  static inline Color ambientGroundColor{0.34f, 0.32f, 0.30f, 1.0f};
  // Drawn full screen by cameras with the Background clear (a "Brimfold/Gradient"
  // material: "_ColorTop", "_ColorMid", "_Color" at the bottom); null: the camera colour.
  static inline std::shared_ptr<Material> backgroundMaterial;

  static void Reset();
};
