#pragma once
#include "flow/FlowState.h"
#include "platform/core/StateField.h"
// Class-wide state of the game in play.
class GameData {
 public:
  // A level is being played: set when play starts, cleared by the completion sequence.
  static constexpr StateField<&FlowState::isStarted> isStarted{};
};
