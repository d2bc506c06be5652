#pragma once
// The class-wide values of the game's ui classes for one engine (see EnginePart): each class
// reads and writes them under its own names, and every engine starts from the defaults written here.
#include <cstdint>

#include "platform/core/EnginePart.h"
#include "platform/core/Event.h"

struct GameUiState : EnginePart<GameUiState> {
  // UI_Screen_Manager
  bool isTouchDetectPressed = false;
  Event<bool> onTouchDetectPressed;
  Event<> onTouchDetectClicked;
};
