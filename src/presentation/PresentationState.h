#pragma once
// The class-wide values of the game's presentation classes for one engine (see EnginePart): each class
// reads and writes them under its own names, and every engine starts from the defaults written here.
#include <cstdint>
#include <vector>

#include "platform/core/EnginePart.h"
#include "platform/core/Event.h"
#include "platform/math/Color.h"
#include "platform/render/Gradient.h"

struct PresentationState : EnginePart<PresentationState> {
  // AudioManager
  float BackGroundVolume = 0;
  bool isMusic = true;
  bool isSound = true;
  // CustomHaptic
  bool isHaptic = true;
  // QuadVertex
  std::vector<Color> colors;  // sized to the last created quad
  // Quality_Manager
  int32_t currentIndex = 4;
  Event<> onResolutionChanged;  // the joystick recomputes its scale
  Event<> onProfileApplied;     // the scooper recomputes its frame-rate factor
  // clrWiper
  Gradient activeLeftGradient;
  Gradient activeRightGradient;
  Event<> onActivate;
};
