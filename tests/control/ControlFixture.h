#pragma once
// A headless engine with the player's controls built as the game builds them (scooper,
// joystick, swipe detector, camera rig), on an empty floor. Tests steer by writing the
// joystick's axes with its per-frame update switched off, or through scripted touches.
#include "control/NewJoyStick.h"
#include "control/SwipeControl.h"
#include "control/WiperController.h"
#include "support/HeadlessFixture.h"

class ControlFixture : public HeadlessFixture {
 protected:
  // Builds the controls and runs their first frame.
  void BuildScene();

  WiperController& wiper() { return *WiperController::instance; }
  NewJoyStick& stick() { return *NewJoyStick::instance; }
  SwipeControl& swipe() { return *SwipeControl::instance; }
  // Holds the finger down with a fixed drag in joystick units (screen x, screen y).
  void HoldDrag(Vector2 raw);
  // Heading of the body in degrees, from its facing.
  float BodyHeading();
};
