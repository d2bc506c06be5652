/*
 * Turns quality choices into the plain numbers the renderer works with, without reading the
 * settings themselves.
 */
#include "platform/render/QualitySettings.h"

int QualitySettings::ShadowMapSize(ShadowResolution r) {
  switch (r) {
    case ShadowResolution::Low:
      return 512;
    case ShadowResolution::Medium:
      return 1024;
    case ShadowResolution::High:
      return 2048;
    case ShadowResolution::VeryHigh:
      return 4096;
  }
  return 1024;
}

int QualitySettings::SampleCount(int requested) {
  // A request of 5 gives 4; 1 and negative values give 0.
  if (requested >= 8) return 8;
  if (requested >= 4) return 4;
  if (requested >= 2) return 2;
  return 0;
}
