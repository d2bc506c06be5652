#pragma once
// The autoplay bot attached to a running engine: the bot looks at every frame once it has
// run and queues its touches for the next, and each level it ends is written as one JSON
// line to the output stream and, when a report file was named, to that file too.
#include <cstdint>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>

#include "bot/AutoPlayer.h"
#include "platform/core/EngineLoop.h"

class AutoplaySession {
 public:
  // `levels` 0 plays on until the session ends; `out` may be null (lines are logged only);
  // `seed` is the bot's (see AutoPlayer).
  AutoplaySession(EngineLoop& engine, int levels, std::ostream* out, const std::string& reportFile = {},
                  int32_t seed = 1);
  ~AutoplaySession();
  AutoplaySession(const AutoplaySession&) = delete;
  AutoplaySession& operator=(const AutoplaySession&) = delete;

  AutoPlayer& bot() { return player; }
  bool finished() const { return player.finished(); }

 private:
  EngineLoop& engine;
  AutoPlayer player;
  EngineLoop::HookId hook = 0;
  std::ofstream report;
};
