/*
 * Puts the scene look back to the values the state's initialisers give, so both lists must change
 * together.
 */
#include "platform/render/RenderSettings.h"

#include "platform/render/Material.h"

void RenderSettings::Reset() {
  fog = false;
  fogMode = FogMode::Linear;
  fogColor = {0.85f, 0.9f, 1.0f, 1.0f};
  fogStartDistance = 30.0f;
  fogEndDistance = 90.0f;
  fogDensity = 0.01f;
  ambientSkyColor = {0.50f, 0.53f, 0.60f, 1.0f};
  ambientGroundColor = {0.34f, 0.32f, 0.30f, 1.0f};
  backgroundMaterial.reset();
}
