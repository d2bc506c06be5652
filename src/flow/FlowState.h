#pragma once
// The class-wide values of the game's flow classes for one engine (see EnginePart): each class
// reads and writes them under its own names, and every engine starts from the defaults written here.
#include "platform/core/EnginePart.h"

struct FlowState : EnginePart<FlowState> {
  // FillProgress
  bool isMagnetism = false;       // the last holes are flashing
  bool isDirectNewLevel = false;  // capture build: no completion, next level
};
