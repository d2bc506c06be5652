#pragma once
// The directional light of the scene: it shines along its transform's forward direction.
// With shadows on it renders a shadow map of the shadow-casting renderers each frame.
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/render/QualitySettings.h"

enum class LightShadows { None, Hard, Soft };

class Light : public CloneableComponent<Light> {
 public:
  Light();
  Light(const Light& other);
  ~Light() override;

  Color color{1.0f, 0.97f, 0.92f, 1.0f};
  float intensity = 0.62f;
  LightShadows shadows = LightShadows::Hard;
  // How dark shadowed surfaces get (0 no shadow, 1 only ambient light).
  float shadowStrength = 0.55f;
  // Unset: QualitySettings::shadowResolution.
  bool useQualityResolution = true;
  ShadowResolution shadowResolution = ShadowResolution::Medium;

  ShadowResolution effectiveResolution() const {
    return useQualityResolution ? QualitySettings::shadowResolution : shadowResolution;
  }
  void SetShadowResolution(ShadowResolution r) {
    shadowResolution = r;
    useQualityResolution = false;
  }

  // The first active, enabled light (the renderer uses only one).
  static Light* main();

 private:
  size_t registryIndex = 0;
};
