#pragma once
// Class-wide state of the game in play.
class GameData {
 public:
  // A level is being played: set when play starts, cleared by the completion sequence.
  static inline bool isStarted = false;
};
