#pragma once
// The two-step opening of an address that may have an app: the app link first, and the web
// address 0.1 s later unless the game was paused in between (the app took over). The owner
// clears its `leftApp` flag before starting; the flag is read and cleared after the wait.
#include <string>

#include "platform/animation/Sequence.h"

class Component;

class LinkSequence {
 public:
  static constexpr float kFallbackDelay = 0.1f;

  // Stops `pending`, clears `leftApp` and starts the sequence for `owner` anew in `pending`.
  static void Restart(Component& owner, SequenceHandle& pending, bool& leftApp, std::string appLink,
                      std::string webLink);

 private:
  static Sequence Run(bool& leftApp, std::string appLink, std::string webLink);
};
