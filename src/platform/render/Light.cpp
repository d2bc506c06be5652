#include "platform/render/Light.h"

Light::Light() {
  registryIndex = registry.size();
  registry.push_back(this);
}

Light::Light(const Light& other)
    : CloneableComponent<Light>(other),
      color(other.color),
      intensity(other.intensity),
      shadows(other.shadows),
      shadowStrength(other.shadowStrength),
      useQualityResolution(other.useQualityResolution),
      shadowResolution(other.shadowResolution) {
  registryIndex = registry.size();
  registry.push_back(this);
}

Light::~Light() {
  Light* last = registry.back();
  registry[registryIndex] = last;
  last->registryIndex = registryIndex;
  registry.pop_back();
}

Light* Light::main() {
  for (Light* l : registry)
    if (l->isActiveAndEnabled()) return l;
  return nullptr;
}
