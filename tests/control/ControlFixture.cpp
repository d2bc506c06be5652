/*
 * Replaces real finger input with stick axes written by hand, so one drag holds for as many frames
 * as a test needs.
 */
#include "ControlFixture.h"

#include <cmath>

#include "control/GameData.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"
#include "scene/ControlScene.h"

void ControlFixture::BuildScene() {
  scene().BeginLoad();
  ControlScene::Build(scene());
  scene().EndLoad();
  Frames(1);
}

void ControlFixture::HoldDrag(Vector2 raw) {
  NewJoyStick::isJoyStickEnabled = false;  // the axes below stay as written
  if (!stick().isDetect) stick().TouchDetectPressed(true);
  stick().rawAxis = raw;
  const float length = raw.magnitude();
  // Axis never gets longer than 1: with a radius of 100, a 15-unit drag gives 0.15.
  stick().Axis = length > stick().global_radius ? raw.normalized() : raw / stick().global_radius;
}

float ControlFixture::BodyHeading() {
  // Local down is the facing: 0 means +z, 90 means +x.
  const Vector3 facing = wiper().rb->rotation() * Vector3::down();
  return std::atan2(facing.x, facing.z) * Mathf::Rad2Deg;
}
