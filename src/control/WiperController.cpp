/*
 * Turns the joystick drag into pushes on the scooper's rigid body and manages its tuning, size and
 * reset. Each physics step runs Steer, Turn, the chasing-point ease and Push in that order, and
 * they hand results on through the per-step member fields. The step does nothing until the game
 * has started and a body was found. Tuning is read through currentSet, which the sensitivity code
 * points at one of the two sets; the choice itself is held in shared state, mirrored by the toggle
 * and stored in the settings.
 */
#include "control/WiperController.h"

#include <cmath>
#include <string>
#include <utility>

#include "config/XML_CONSTANTS.h"
#include "control/GameData.h"
#include "control/NewJoyStick.h"
#include "platform/animation/Sequence.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/SettingKey.h"
#include "platform/ui/Toggle.h"
#include "presentation/Quality_Manager.h"
#include "ui/KelGlobal.h"

namespace {
const SettingKey<int32_t> kNormalSensitivity{"isNormalSensitivity", SettingStore::Plain, 1};
const SettingKey<int32_t> kSensitivitySet{"isSensitivitySet", SettingStore::Plain, 0};

// A heading change this large stops the scooper and turns it in one step.
constexpr float kSnapTurnDegrees = 110;
// Within this the body's rotation is left to the physics engine.
constexpr float kSteadyDegrees = 2;
constexpr float kChaseRate = 2.6f;
constexpr float kPushScale = 0.095f;
constexpr float kReferenceStep = 0.017f;
// The most the scooper may travel in one physics step: well under half a wall's thickness,
// so that no tuning of the sets can drive it through a wall between two steps.
constexpr float kMaxStepTravel = 0.5f;

using SetField = std::pair<const char*, float MOVEMENTSET::*>;
constexpr SetField kSetFields[] = {
    {"moveSensitivity", &MOVEMENTSET::moveSensitivity},
    {"turnSpeed", &MOVEMENTSET::turnSpeed},
    {"force", &MOVEMENTSET::force},
    {"forceLimit", &MOVEMENTSET::forceLimit},
    {"friction", &MOVEMENTSET::friction},
    {"frictionNoTouch", &MOVEMENTSET::frictionNoTouch},
    {"minDragRequired", &MOVEMENTSET::minDragRequired},
    {"boostMultiplierScale", &MOVEMENTSET::boostMultiplierScale},
};
}  // namespace

Quaternion WiperController::HeadingRotation(float degrees) { return Quaternion::Euler(-90, degrees, 0); }

float WiperController::LerpAngle(float from, float to, float t) {
  // The result is not wrapped to 0..360: from 350 to 10 at t 0.5 gives 360, which is the same
  // heading as 0 to DeltaAngle and to the Euler rotation.
  return from + Mathf::DeltaAngle(from, to) * Mathf::Clamp01(t);
}

void WiperController::Awake() {
  rb = GetComponent<Rigidbody>();
  xmlLoaded = XML_CONSTANTS::on_XML_Loaded->Subscribe([this] { on_XML_Update(); });
  // A quality profile may change the physics step the handling is scaled to.
  profileApplied = Quality_Manager::onProfileApplied->Subscribe([this] { on_XML_Update(); });
  ReadData();
  InvokeAfter(*this, 0.5f, [this] { Set_UI_Items(); });
  ExposeFields();
}

void WiperController::Start() {
  touchStarted = NewJoyStick::onTouchStarted->Subscribe([this](bool state) { TouchStarted(state); });
  Transform& t = transform();
  touchStartPos = t.position();
  currentRotationAngle = targetRotationAngle = t.eulerAngles().y;
  const Vector3 body = rb ? rb->position() : t.position();
  targetPosition = currentPosition = body;
  initialScale = t.localScale();
  startPosition = t.localPosition();
  startRotation = t.localEulerAngles();
}

// --- the movement step ------------------------------------------------------------------

void WiperController::FixedUpdate() {
  if (!GameData::isStarted || !rb) return;
  deltaTime = Time::fixedDeltaTime;
  Steer();
  Turn();
  currentPosition = Vector3::Lerp(currentPosition, targetPosition, deltaTime * kChaseRate);
  // deltaAngle is the gap Turn measured before it turned, so a step that snapped passes this test
  // too.
  if (std::fabs(deltaAngle) > kSteadyDegrees) rb->MoveRotation(HeadingRotation(currentRotationAngle));
  Push();
}

void WiperController::Steer() {
  const NewJoyStick* stick = joyStickRef;
  // minDragRequired is compared with the squared length, so 0.04 means a drag of 0.2. After an
  // early return the old target and heading stay, and the scooper goes on toward them.
  if (!stick || !stick->isDetect || stick->Axis.sqrMagnitude() <= currentSet->minDragRequired) return;
  joystickAxis = {stick->rawAxis.x, 0, stick->rawAxis.y};
  // The drag is an offset from where the touch began, so a stick held still gives a fixed target
  // rather than endless motion.
  targetPosition = touchStartPos + joystickAxis * currentSet->moveSensitivity;
  dir = (targetPosition - currentPosition).normalized();
  // With the chasing point on the target there is no direction to face: keep the heading
  // rather than read atan2(0, 0) as "face +z" and snap round.
  if (dir.sqrMagnitude() > 0) targetRotationAngle = std::atan2(dir.x, dir.z) * 57.29578f;
}

void WiperController::Turn() {
  deltaAngle = Mathf::DeltaAngle(currentRotationAngle, targetRotationAngle);
  // A turn from 0 to 170 degrees is made at once and all speed is dropped, so the body does not
  // slide on along its old way; the interpolation below then has nothing left to turn.
  if (std::fabs(deltaAngle) >= kSnapTurnDegrees) {
    currentRotationAngle = targetRotationAngle;
    rb->SetRotation(HeadingRotation(currentRotationAngle));
    rb->SetAngularVelocity(Vector3::zero());
    rb->SetVelocity(Vector3::zero());
  }
  currentRotationAngle = LerpAngle(currentRotationAngle, targetRotationAngle, deltaTime * currentSet->turnSpeed);
}

void WiperController::Push() {
  const MOVEMENTSET& set = *currentSet;
  distanceBasedForce = Vector3::Distance(currentPosition, targetPosition) * frameRateFactor;
  // finalForce eases toward its goal instead of jumping: the distance while touched, zero after
  // release, where frictionNoTouch scales how fast it dies away.
  if (isTouch)
    finalForce = Mathf::Lerp(finalForce, distanceBasedForce, deltaTime * set.friction);
  else
    finalForce = Mathf::Lerp(finalForce, 0, deltaTime * set.friction * set.frictionNoTouch);
  // The cap grows with the square of the step factor: at a 0.034 s step the factor is 2 and the
  // cap is four times forceLimit.
  finalForce = Mathf::Clamp(finalForce, 0.0f, set.forceLimit * frameRateFactor * frameRateFactor);
  const Vector3 v = (rb->rotation() * Vector3::down()) * (finalForce * set.force);
  // Dropping y keeps the push horizontal even if the body has been tilted out of its playing
  // orientation.
  forceAmount = {v.x, 0, v.z};
  rb->AddForce(forceAmount * (kPushScale * frameRateFactor), ForceMode::VelocityChange);
  LimitSpeed();
}

void WiperController::LimitSpeed() {
  if (deltaTime <= 0) return;
  // The step's drag takes its share before the body moves, so the speed that moves it is
  // the velocity now times what the drag keeps.
  const float keeps = std::exp(-rb->drag() * deltaTime);
  // With a 0.02 s step and no drag, keeps is 1 and the limit is 25 units per second; a drag of 5
  // keeps about 0.905 and raises the limit to about 27.6.
  const float limit = kMaxStepTravel / (deltaTime * keeps);
  const Vector3 v = rb->velocity();
  if (v.magnitude() > limit) rb->SetVelocity(v * (limit / v.magnitude()));
}

// --- touches, poses and size ----------------------------------------------------------------

void WiperController::TouchStarted(bool state) {
  isTouch = state;
  if (!state) return;
  // All three points collapse onto the body's real position, so a new touch begins with zero
  // distance and drops any drift between the chasing point and the body.
  touchStartPos = currentPosition = targetPosition = rb ? rb->position() : transform().position();
}

void WiperController::Reset() {
  Transform& t = transform();
  t.SetLocalPosition(startPosition);
  t.SetLocalRotation(Quaternion::Euler(startRotation));
  if (rb) {
    rb->SetAngularVelocity(Vector3::zero());
    rb->SetVelocity(Vector3::zero());
  }
  currentRotationAngle = targetRotationAngle = 0;
  // Both points get the same value, so the distance is zero and nothing pushes until a drag moves
  // the target.
  targetPosition = currentPosition = (rb ? rb->position() : t.position()) + Vector3{0, 0, 2};
  finalForce = distanceBasedForce = 0;
  // Invoked last, so listeners find the pose, speeds and force already reset.
  onWiperReset.Invoke();
}

// Both tweens aim at a size derived from initialScale, not from the current size, so repeated
// calls cannot compound. isBigger lets the shrink start once per boost, and killing the old tween
// keeps two from working on the scale at the same time.
void WiperController::UpdateSize() {
  if (isBoosterActive) {
    isBigger = true;
    sizeTween.Kill();
    sizeTween = Tween::Scale(transform(), initialScale * currentSet->boostMultiplierScale, 0.5f).SetDelay(0.5f);
  } else if (isBigger) {
    isBigger = false;
    sizeTween.Kill();
    sizeTween = Tween::Scale(transform(), initialScale, 0.5f).SetDelay(0.5f);
  }
}

// --- tuning and sensitivity -------------------------------------------------------------------

void WiperController::on_XML_Update() {
  frameRateFactor = Time::fixedDeltaTime / kReferenceStep;
  if (!isSensitivitySet && XML_CONSTANTS::instance) {
    const int32_t choice = XML_CONSTANTS::instance->VARIABLE.DEFAULT_SENSITIVITY;
    // Any value other than 1 or 2 keeps the choice read from the settings.
    if (choice == 1) isNormalSensitivity = false;
    if (choice == 2) isNormalSensitivity = true;
    Set_UI_Items();
  }
  UpdateSensitivitySet();
}

void WiperController::UpdateSensitivitySet() { currentSet = isNormalSensitivity ? &normalSet : &lowSet; }

void WiperController::Set_UI_Items() {
  // The toggle is set first because SensitivityButton_Click reads the choice back from it; a stale
  // toggle would overwrite the new choice.
  if (sensitivityToggle) sensitivityToggle->SetIsOnWithoutNotify(!isNormalSensitivity);
  SensitivityButton_Click();
}

void WiperController::SensitivityButton_Click() {
  // The automatic run 0.5 s after start is not the player's choice; a later tap is.
  if (Time::time > 5.0) isSensitivitySet = true;
  if (sensitivityToggle) isNormalSensitivity = !sensitivityToggle->isOn();
  WriteData();
  KelGlobal::CustomActive(lbl_normal, isNormalSensitivity);
  KelGlobal::CustomActive(lbl_low, !isNormalSensitivity);
  UpdateSensitivitySet();
}

void WiperController::ReadData() {
  isNormalSensitivity = kNormalSensitivity.Get() == 1;
  isSensitivitySet = kSensitivitySet.Get() == 1;
}

void WiperController::WriteData() {
  kNormalSensitivity.Set(isNormalSensitivity ? 1 : 0);
  kSensitivitySet.Set(isSensitivitySet ? 1 : 0);
}

// --- QA names ----------------------------------------------------------------------------------

void WiperController::ExposeFields() {
  for (const auto& [name, member] : kSetFields) {
    Expose(std::string("WiperController.normalSet.") + name, &(normalSet.*member));
    Expose(std::string("WiperController.lowSet.") + name, &(lowSet.*member));
    // These accessors look up currentSet at each access, so the name follows a sensitivity switch,
    // while the two entries above stay bound to their own sets.
    FieldRegistry::Add(
        std::string("WiperController.currentSet.") + name, serial(),
        [this, member = member] { return FieldRegistry::ToValue(currentSet->*member); },
        [this, member = member](const FieldValue& v) { return FieldRegistry::FromValue(v, currentSet->*member); });
  }
  // A write to this name changes nothing and gets the explanatory text back.
  FieldRegistry::Add(
      "WiperController.currentSet", serial(),
      [this] { return FieldValue(std::string(currentSet == &lowSet ? "lowSet" : "normalSet")); },
      [](const FieldValue&) { return std::string("currentSet follows isNormalSensitivity"); });
  EXPOSE(isTouch);
  EXPOSE(isBoosterActive);
  EXPOSE(isBigger);
  EXPOSE(frameRateFactor);
  EXPOSE(deltaTime);
  EXPOSE(joystickAxis);
  EXPOSE(dir);
  EXPOSE(forceAmount);
  EXPOSE(finalForce);
  EXPOSE(distanceBasedForce);
  EXPOSE(currentRotationAngle);
  EXPOSE(targetRotationAngle);
  EXPOSE(deltaAngle);
  EXPOSE(isNormalSensitivity);
  EXPOSE(isSensitivitySet);
  EXPOSE(targetPosition);
  EXPOSE(currentPosition);
  EXPOSE(touchStartPos);
  EXPOSE(startPosition);
  EXPOSE(initialScale);
  EXPOSE(startRotation);
}
