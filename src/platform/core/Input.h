#pragma once
// Pointer and key input as the game reads it: one primary pointer (the mouse stands in for
// the finger on desktops) in screen pixels with the origin at the bottom left, and the
// device back key. Events are queued by the window layer or the QA driver and applied at
// the start of each frame, at most one press or release per frame so none is missed. The
// state lives in the running engine (InputState), so every engine starts with no pointer.
#include <string>

#include "platform/math/Vector3.h"

enum class KeyCode { None, Escape, F1 };

class Input {
 public:
  enum class Phase { Down, Move, Up };

  static Vector3 mousePosition();
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static int touchCount();
  static bool GetKeyDown(KeyCode key);
  // The key was released in this frame.
  static bool GetKeyUp(KeyCode key);
  // The characters typed since the last frame, in order; a backspace is '\b'.
  static const std::string& inputString();

  // Queue a pointer event or a key event for the coming frames. A key takes one frame per
  // event: a whole press (without a phase) goes down in one frame and up in the next.
  static void QueuePointer(Phase phase, float x, float y);
  static void QueueKey(KeyCode key);
  static void QueueKey(KeyCode key, Phase phase);
  static void QueueText(const std::string& text);
  // Applied by the engine at the start of every frame.
  static void BeginFrame();
  static bool hasPendingEvents();
};
