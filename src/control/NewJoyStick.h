#pragma once
// The invisible floating joystick that steers the scooper. Wherever the finger goes down
// becomes the centre; the finger's offset from it, scaled to a reference screen height of 910
// units, is the drag. Every press and release of the full-screen touch area is passed on to the
// scooper through onTouchStarted, whether or not steering is enabled.
//
//   rawAxis  offset × dpiMultiplier, unlimited: how far the scooper's target moves
//   Axis     the offset limited to global_radius and divided by it: the dead zone test
#include "control/ControlState.h"
#include "platform/core/Event.h"
#include "platform/core/SceneSingleton.h"
#include "platform/core/StateField.h"
#include "platform/math/Vector3.h"

class GameObject;
class Transform;

class NewJoyStick : public SceneSingleton<NewJoyStick> {
 public:
  static constexpr StateField<&ControlState::onTouchStarted> onTouchStarted{};
  // Gates the per-frame update only; the flow switches it on 0.3 s after play starts.
  static constexpr StateField<&ControlState::isJoyStickEnabled> isJoyStickEnabled{};

  GameObject* JoyStickBtn = nullptr;
  Transform* joyStickIndicator = nullptr;  // looks of thumb and base, not moved here
  Transform* joyStickBG = nullptr;
  Vector2 rawAxis;
  Vector2 Axis;
  Vector2 m_StartPos;  // pointer position when the finger went down
  bool isDetect = false;
  Vector2 thumbPos;
  float global_radius = 100;
  float dpiMultiplier = 1;
  void Awake() override;
  void Start() override;
  void Update() override;

  void CalculateDPI();
  void TouchDetectPressed(bool state);
  void Reset();
  void RefreshJoyStick();
  void EnableJoyStick();

  // The pointer position, kept inside the screen: a finger that leaves the window while
  // held steers as if it stopped at the edge.
  static Vector2 PointerOnScreen();

 private:
  void ZeroAxes();
  int measuredHeight = 0;  // screen height of the last CalculateDPI
  Event<bool>::Subscription touchDetect;
  Event<>::Subscription resolutionChanged;
};
