#pragma once
// Routes the pointer to the UI each frame, right after input is read, whether or not
// anything is drawn (headless runs and the QA driver use the same path):
//   press    the topmost interactable button, toggle, scroll view or blocking graphic under
//            the pointer takes it; when none does, the topmost touch area under it does;
//            while a popup is shown, the popup takes every press
//   release  a button fires onClick and a toggle flips when the release is over them; the
//            touch area always hears the release of its press
//   drag     moving beyond the drag threshold hands a press inside a scroll view to it
#include <string>

#include "platform/math/Vector3.h"

class Component;
class GameObject;
class Scene;

class UiEventSystem {
 public:
  enum class Target { None, Button, Toggle, ScrollView, Blocker, TouchArea, Popup };
  struct Hit {
    Target kind = Target::None;
    Component* component = nullptr;  // null for None and Popup
  };

  // What a press at `p` (screen pixels, origin bottom left) would reach now.
  static Hit HitTest(Vector2 p);
  // One frame of pointer routing; the engine calls it in the input phase.
  static void Process();
  // The QA driver's click: raises the click of the button or toggle on `object` as a tap
  // would. Returns an empty string, or why it could not (hidden, not interactable, …).
  static std::string Click(GameObject& object);
  static std::string ClickPath(Scene& scene, const std::string& path);
  // Pointer movement in pixels beyond which a press becomes a drag.
  static float dragThreshold();

 private:
  struct Routing;
};
