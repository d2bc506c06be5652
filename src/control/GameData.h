#pragma once
#include "control/ControlState.h"
#include "platform/core/StateField.h"

// Class-wide state of the game in play.
class GameData {
 public:
  // A level is being played: set when play starts, cleared by the completion sequence.
  static constexpr StateField<&ControlState::isStarted> isStarted{};
};
