#include "platform/core/Input.h"

bool Input::GetKeyDown(KeyCode key) { return key != KeyCode::None && keyThisFrame == key; }

void Input::QueuePointer(Phase phase, float x, float y) { pending.push_back({false, phase, x, y, KeyCode::None}); }

void Input::QueueKey(KeyCode key) { pending.push_back({true, Phase::Move, 0, 0, key}); }

void Input::BeginFrame() {
  downThisFrame = upThisFrame = false;
  keyThisFrame = KeyCode::None;
  bool transition = false;
  while (!pending.empty()) {
    const PendingEvent e = pending.front();
    if (e.isKey) {
      if (keyThisFrame != KeyCode::None) break;
      keyThisFrame = e.key;
      pending.pop_front();
      continue;
    }
    const bool changes = (e.phase == Phase::Down && !held) || (e.phase == Phase::Up && held);
    // After a press or release the frame ends its pointer events, so the frame that sees the
    // press also sees where it happened; later moves and transitions follow next frame.
    if (transition) break;
    pending.pop_front();
    position = {e.x, e.y, 0};
    if (!changes) continue;
    transition = true;
    held = e.phase == Phase::Down;
    (held ? downThisFrame : upThisFrame) = true;
  }
}

void Input::Reset() {
  pending.clear();
  position = {};
  held = downThisFrame = upThisFrame = false;
  keyThisFrame = KeyCode::None;
}
