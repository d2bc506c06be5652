/*
 * Keeps each Light listed in RenderState from construction to destruction; main searches that
 * list.
 */
#include "platform/render/Light.h"

#include "platform/render/RenderState.h"

Light::Light() { RenderState::Get().lights.Add(this, registryIndex); }

// registryIndex is not copied: the copy is registered as an entry of its own.
Light::Light(const Light& other)
    : CloneableComponent<Light>(other),
      color(other.color),
      intensity(other.intensity),
      shadows(other.shadows),
      shadowStrength(other.shadowStrength),
      useQualityResolution(other.useQualityResolution),
      shadowResolution(other.shadowResolution) {
  RenderState::Get().lights.Add(this, registryIndex);
}

Light::~Light() { RenderState::Get().lights.Remove(registryIndex); }

Light* Light::main() {
  // Returns the first match in registry order, or null when no light is active.
  for (Light* l : RenderState::Get().lights.all())
    if (l->isActiveAndEnabled()) return l;
  return nullptr;
}
