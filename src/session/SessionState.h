#pragma once
// The class-wide values of the game's session classes for one engine (see EnginePart): each class
// reads and writes them under its own names, and every engine starts from the defaults written here.
#include <cstdint>

#include "platform/core/EnginePart.h"

struct SessionState : EnginePart<SessionState> {
  // Game_Manager
  int32_t modeSelect = 0;
  int32_t seassionCount = 0;  // application starts
  int32_t HighScore = 0;
  int32_t global_gameover_Counter = 0;
};
