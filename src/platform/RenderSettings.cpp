/*
 * Puts fog, ambient light and background back to their defaults, with fog switched off and the
 * background material released.
 */
#include "platform/RenderSettings.h"

#include "platform/Material.h"

void RenderSettings::Reset() {
  fog = false;
  fogMode = FogMode::Linear;
  fogColor = {0.85f, 0.9f, 1.0f, 1.0f};
  fogStartDistance = 30.0f;
  fogEndDistance = 90.0f;
  fogDensity = 0.01f;
  ambientSkyColor = {0.62f, 0.66f, 0.74f, 1.0f};
  ambientGroundColor = {0.42f, 0.40f, 0.38f, 1.0f};
  backgroundMaterial.reset();
}
