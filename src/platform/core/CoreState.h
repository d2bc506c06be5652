#pragma once
// Internal to core and the runtime: the running engine's values behind the core facades
// (Input, FieldRegistry, Random, Paths). One CoreState belongs to each engine's state, so
// a new engine starts with no pointer, no exposed field, the generator's first state and
// its own data folder.
#include <deque>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/EngineCurrent.h"
#include "platform/core/FieldRegistry.h"
#include "platform/core/Input.h"
#include "platform/core/Random.h"

// Pointer and key events waiting for their frame, and what the current frame saw.
struct InputQueue {
  struct PendingEvent {
    bool isKey;
    Input::Phase phase;
    float x, y;
    KeyCode key;
  };
  std::deque<PendingEvent> pending;
  Vector3 position{};
  bool held = false, downThisFrame = false, upThisFrame = false;
  KeyCode keyThisFrame = KeyCode::None;  // the key that went down or up (keyPhase) this frame
  Input::Phase keyPhase = Input::Phase::Down;
  std::string typedPending, typedThisFrame;  // characters typed; '\b' is a backspace
};

// Every exposed field by name (the latest owner answers), and the names of each owner, so
// that removing an owner (every destroyed component) costs nothing for the many that
// exposed none.
struct FieldTable {
  struct Entry {
    uint64_t owner;
    FieldRegistry::Getter get;
    FieldRegistry::Setter set;
  };
  std::map<std::string, std::vector<Entry>> entries;
  std::unordered_map<uint64_t, std::set<std::string>> namesByOwner;
};

struct CoreState : EngineCurrent<CoreState> {
  InputQueue input;
  FieldTable fields;
  Random::State random{0x12345678u, 0x9ABCDEF1u, 0x2468ACE0u, 0x13579BDFu};
  std::string dataPath;  // empty until asked for: then the platform's per-user folder
};
