#pragma once
// The class-wide values of the game's control classes for one engine (see EnginePart): each class
// reads and writes them under its own names, and every engine starts from the defaults written here.
#include <cstdint>

#include "platform/core/EnginePart.h"
#include "platform/core/Event.h"
#include "platform/math/Vector3.h"

struct ControlState : EnginePart<ControlState> {
  // GameData
  bool isStarted = false;
  // NewJoyStick
  Event<bool> onTouchStarted;  // true: finger down, false: lifted
  bool isJoyStickEnabled = false;
  // SwipeControl
  int32_t SwipeCount = 0;  // cleared by the game flow on every level reset
  // WiperController
  bool isNormalSensitivity = true;
  bool isSensitivitySet = false;  // the player has chosen
  Vector3 targetPosition;         // where the drag asks the scooper to be
  Vector3 currentPosition;        // chases targetPosition at 2.6 per second
  Vector3 touchStartPos;          // body position when the touch began
  Vector3 startPosition;          // local start pose
  Vector3 initialScale;
  Vector3 startRotation;  // Euler degrees
  // camFollow
  Vector3 initialCamPos;  // local or world, per isLocal, when created
};
