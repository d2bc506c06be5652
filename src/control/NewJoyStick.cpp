/*
 * Turns the pointer's offset from the point of touch into two steering vectors, one unlimited and
 * one of length 1 at most. A press or release from the touch area sets isDetect and clears both
 * axes, and Update recomputes them while the finger is held and steering is enabled. The
 * pixel-to-unit factor they share is measured at start, on a resolution change and whenever the
 * height differs.
 */
#include "control/NewJoyStick.h"

#include <string>

#include "platform/animation/Sequence.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "presentation/Quality_Manager.h"
#include "ui/KelGlobal.h"
#include "ui/UI_Screen_Manager.h"

void NewJoyStick::Awake() {
  isJoyStickEnabled = false;
  EXPOSE(rawAxis);
  EXPOSE(Axis);
  EXPOSE(m_StartPos);
  EXPOSE(isDetect);
  EXPOSE(thumbPos);
  EXPOSE(global_radius);
  EXPOSE(dpiMultiplier);
  EXPOSE(isJoyStickEnabled);
}

void NewJoyStick::Start() {
  touchDetect = UI_Screen_Manager::onTouchDetectPressed->Subscribe([this](bool state) { TouchDetectPressed(state); });
  // A lower render resolution changes the screen height the drag is measured against.
  resolutionChanged = Quality_Manager::onResolutionChanged->Subscribe([this] { CalculateDPI(); });
  CalculateDPI();
}

void NewJoyStick::CalculateDPI() {
  measuredHeight = Screen::height;
  Log::Info("sscre hi" + std::to_string(Screen::height));
  // At a height of 1820 the factor is 0.5, so a 200-pixel drag counts as 100 units. A height of 0
  // keeps the previous factor.
  if (Screen::height > 0) dpiMultiplier = 910.0f / static_cast<float>(Screen::height);
}

Vector2 NewJoyStick::PointerOnScreen() {
  const Vector3 p = Input::mousePosition();
  return {Mathf::Clamp(p.x, 0.0f, static_cast<float>(Screen::width)),
          Mathf::Clamp(p.y, 0.0f, static_cast<float>(Screen::height))};
}

void NewJoyStick::TouchDetectPressed(bool state) {
  onTouchStarted->Invoke(state);
  isDetect = state;
  ZeroAxes();
  if (state) m_StartPos = PointerOnScreen();
}

void NewJoyStick::Update() {
  // A resized window keeps a full-height drag at 910 units.
  if (Screen::height != measuredHeight) CalculateDPI();
  // Returning here leaves the axes at their last values; a press, a release or Reset zeroes them.
  if (!isJoyStickEnabled || !isDetect) return;
  rawAxis = (PointerOnScreen() - m_StartPos) * dpiMultiplier;
  Vector2 limited = rawAxis;
  if (limited.magnitude() > global_radius) limited = limited.normalized() * global_radius;
  thumbPos = m_StartPos + limited;
  // With a radius of 100, a raw drag of (300, 400) is limited to (60, 80) and gives (0.6, 0.8).
  Axis = global_radius > 0 ? (thumbPos - m_StartPos) / global_radius : Vector2{};
}

void NewJoyStick::Reset() {
  // A finger still held stops steering until the next press sets isDetect again.
  isDetect = false;
  ZeroAxes();
}

void NewJoyStick::ZeroAxes() {
  Axis = Vector2{};
  rawAxis = Vector2{};
}

void NewJoyStick::RefreshJoyStick() {
  KelGlobal::CustomActive(JoyStickBtn, false);
  InvokeAfter(*this, 0.2f, [this] { EnableJoyStick(); });
}

void NewJoyStick::EnableJoyStick() { KelGlobal::CustomActive(JoyStickBtn, true); }
