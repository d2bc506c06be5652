#pragma once
// The bot's debug trace: with BRIMFOLD_BOT_TRACE set in the environment (to the seconds
// between lines; any other value means every 5 seconds) the bot writes to the standard error,
// every so often, what it is doing and why, where the scooper and its target are, and, once
// few holes are left, where every open hole and every loose cube is (v: falling off the board,
// ^: resting on the scooper). Off by default.
#include <string>

#include "platform/math/Vector3.h"

class Level_Creator;

class BotTrace {
 public:
  // Reads the switch from the environment.
  BotTrace();
  // A trace with an explicit interval (0: off).
  explicit BotTrace(double interval) : every(interval) {}

  bool on() const { return every > 0; }
  // Whether a line is due at `now` (seconds of play into the level); starts the next wait.
  bool Due(double now);
  void Restart() { nextAt = 0; }
  // Writes one line of state, and the board's open holes and loose cubes when few are left.
  void Write(const Level_Creator& lc, double now, const std::string& doing, const Vector3& scooper,
             const std::string& target) const;

 private:
  double every = 0;
  double nextAt = 0;
};
