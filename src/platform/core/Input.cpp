/*
 * Turns queued pointer, key and text events into the state that game code polls during a frame.
 * The Queue functions only append; BeginFrame moves events from the queue into the per-frame
 * fields, and the getters read those fields, so an event is invisible until the next BeginFrame.
 */
#include "platform/core/Input.h"

#include "platform/core/CoreState.h"

namespace {
InputQueue& S() { return CoreState::Get().input; }
}  // namespace

Vector3 Input::mousePosition() { return S().position; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && S().downThisFrame; }
bool Input::GetMouseButton(int button) { return button == 0 && S().held; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().upThisFrame; }
int Input::touchCount() { return S().held ? 1 : 0; }
bool Input::GetKeyDown(KeyCode key) {
  return key != KeyCode::None && S().keyThisFrame == key && S().keyPhase == Phase::Down;
}
bool Input::GetKeyUp(KeyCode key) {
  return key != KeyCode::None && S().keyThisFrame == key && S().keyPhase == Phase::Up;
}
const std::string& Input::inputString() { return S().typedThisFrame; }
bool Input::hasPendingEvents() { return !S().pending.empty(); }

void Input::QueuePointer(Phase phase, float x, float y) { S().pending.push_back({false, phase, x, y, KeyCode::None}); }

void Input::QueueKey(KeyCode key) {
  QueueKey(key, Phase::Down);
  QueueKey(key, Phase::Up);
}

void Input::QueueKey(KeyCode key, Phase phase) { S().pending.push_back({true, phase, 0, 0, key}); }

void Input::QueueText(const std::string& text) { S().typedPending += text; }

void Input::BeginFrame() {
  InputQueue& s = S();
  // The swap publishes all text gathered since the last frame; what it brings back is the previous
  // frame's text, hence the clear.
  s.typedThisFrame.swap(s.typedPending);
  s.typedPending.clear();
  s.downThisFrame = s.upThisFrame = false;
  s.keyThisFrame = KeyCode::None;
  bool transition = false;
  while (!s.pending.empty()) {
    // Copied, because the entry is popped before its position and phase are used.
    const InputQueue::PendingEvent e = s.pending.front();
    if (e.isKey) {
      // A second key event waits for the next frame, and everything queued behind it waits too,
      // which keeps the order.
      if (s.keyThisFrame != KeyCode::None) break;
      s.keyThisFrame = e.key;
      s.keyPhase = e.phase;
      s.pending.pop_front();
      continue;
    }
    // Queued Down (10,20), Move (30,40), Up (30,40): the first frame presses at (10,20) and stops
    // at the Move; the second applies the Move and releases. A repeated Down while held only moves
    // the pointer.
    const bool changes = (e.phase == Phase::Down && !s.held) || (e.phase == Phase::Up && s.held);
    // After a press or release the frame ends its pointer events, so the frame that sees the
    // press also sees where it happened; later moves and transitions follow next frame.
    if (transition) break;
    s.pending.pop_front();
    s.position = {e.x, e.y, 0};
    if (!changes) continue;
    transition = true;
    s.held = e.phase == Phase::Down;
    (s.held ? s.downThisFrame : s.upThisFrame) = true;
  }
}
