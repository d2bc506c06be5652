#pragma once
// Scene-wide look: fog, ambient light and the full-screen background drawn behind the
// board by cameras that clear to it. The values live in the running engine's state
// (RenderSettingsState), so every engine starts from the defaults below.
#include <memory>

#include "platform/core/EngineCurrent.h"
#include "platform/core/StateField.h"
#include "platform/math/Color.h"

class Material;

struct RenderSettingsState : EngineCurrent<RenderSettingsState> {
  enum class FogMode { Linear, Exponential };

  bool fog = false;
  FogMode fogMode = FogMode::Linear;
  Color fogColor{0.85f, 0.9f, 1.0f, 1.0f};
  float fogStartDistance = 30.0f;
  float fogEndDistance = 90.0f;
  float fogDensity = 0.01f;
  // Hemisphere ambient: light from above and from below the horizon.
  Color ambientSkyColor{0.50f, 0.53f, 0.60f, 1.0f};
  Color ambientGroundColor{0.34f, 0.32f, 0.30f, 1.0f};
  // Drawn full screen by cameras with the Background clear (a "Brimfold/Gradient"
  // material: "_ColorTop", "_ColorMid", "_Color" at the bottom); null: the camera colour.
  std::shared_ptr<Material> backgroundMaterial;
};

class RenderSettings {
 public:
  using FogMode = RenderSettingsState::FogMode;

  static constexpr StateField<&RenderSettingsState::fog> fog{};
  static constexpr StateField<&RenderSettingsState::fogMode> fogMode{};
  static constexpr StateField<&RenderSettingsState::fogColor> fogColor{};
  static constexpr StateField<&RenderSettingsState::fogStartDistance> fogStartDistance{};
  static constexpr StateField<&RenderSettingsState::fogEndDistance> fogEndDistance{};
  static constexpr StateField<&RenderSettingsState::fogDensity> fogDensity{};
  static constexpr StateField<&RenderSettingsState::ambientSkyColor> ambientSkyColor{};
  static constexpr StateField<&RenderSettingsState::ambientGroundColor> ambientGroundColor{};
  static constexpr StateField<&RenderSettingsState::backgroundMaterial> backgroundMaterial{};
};
