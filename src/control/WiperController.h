#pragma once
// The scooper: a physics body pushed every physics step by a velocity change along the way
// it faces, and turned toward the direction of the player's drag. The push is open-loop: the
// body's real position is read only when a touch begins and at Reset; in between a chasing
// point closes on the drag's target and the push fades as it gets there.
//
// Orientation: the model stands tilted −90° about x, so its negative local up axis is
// horizontal. While playing its rotation is always Euler (−90, a, 0), facing (sin a, 0, cos a).
//
// Sensitivity: a normal and a low movement set; the settings toggle (on = low) picks one,
// and until the player has picked, the tuning record's DEFAULT_SENSITIVITY does.
#include "control/ControlState.h"
#include "control/MOVEMENTSET.h"
#include "platform/animation/Tween.h"
#include "platform/core/Event.h"
#include "platform/core/SceneSingleton.h"
#include "platform/core/StateField.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

class GameObject;
class NewJoyStick;
class Rigidbody;
class Toggle;

class WiperController : public SceneSingleton<WiperController> {
 public:
  // --- class-wide ------------------------------------------------------------------
  static constexpr StateField<&ControlState::isNormalSensitivity> isNormalSensitivity{};
  static constexpr StateField<&ControlState::isSensitivitySet> isSensitivitySet{};
  static constexpr StateField<&ControlState::targetPosition> targetPosition{};
  static constexpr StateField<&ControlState::currentPosition> currentPosition{};
  static constexpr StateField<&ControlState::touchStartPos> touchStartPos{};
  static constexpr StateField<&ControlState::startPosition> startPosition{};
  static constexpr StateField<&ControlState::initialScale> initialScale{};
  static constexpr StateField<&ControlState::startRotation> startRotation{};

  // --- scene references ------------------------------------------------------------
  Rigidbody* rb = nullptr;
  NewJoyStick* joyStickRef = nullptr;
  Toggle* sensitivityToggle = nullptr;  // on means low sensitivity
  GameObject* lbl_normal = nullptr;
  GameObject* lbl_low = nullptr;

  MOVEMENTSET normalSet;
  MOVEMENTSET lowSet;
  MOVEMENTSET* currentSet = &normalSet;  // one of the two, never a copy

  bool isTouch = false;
  bool isBoosterActive = false;
  bool isBigger = false;
  float frameRateFactor = 1;  // physics step / 0.017 s
  Event<> onWiperReset;

  // --- per-step working values -------------------------------------------------------
  float deltaTime = 0;
  Vector3 joystickAxis;
  Vector3 dir;
  Vector3 forceAmount;
  float finalForce = 0;
  float distanceBasedForce = 0;
  float currentRotationAngle = 0;
  float targetRotationAngle = 0;
  float deltaAngle = 0;

  WiperController() = default;
  WiperController(const WiperController&) = delete;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  void TouchStarted(bool state);
  void Reset();
  void UpdateSize();
  void on_XML_Update();
  void UpdateSensitivitySet();
  void SensitivityButton_Click();
  void Set_UI_Items();
  void ReadData();
  void WriteData();

  // The playing orientation for heading `degrees`.
  static Quaternion HeadingRotation(float degrees);
  // The shortest-arc interpolation between two headings in degrees.
  static float LerpAngle(float from, float to, float t);

 private:
  void ExposeFields();
  void Steer();
  void Turn();
  void Push();
  void LimitSpeed();

  Event<>::Subscription xmlLoaded, profileApplied;
  Event<bool>::Subscription touchStarted;
  Tween sizeTween;
};
