#pragma once
// Keeps the camera at a fixed per-axis offset from the followed target, taken when the
// component is created, and eases it there after every frame's updates. Axes whose follow
// flag is off stay at the camera's start coordinate. The rotation is never touched.
#include "control/ControlState.h"
#include "platform/core/Component.h"
#include "platform/core/StateField.h"
#include "platform/math/Vector3.h"

class Transform;

class camFollow : public Component {
 public:
  static constexpr StateField<&ControlState::initialCamPos> initialCamPos{};

  bool isLocal = false;
  Transform* Player = nullptr;
  float Xdiff = 0, Ydiff = 0, Zdiff = 0;
  Transform* localTranform = nullptr;
  bool XFollow = false, YFollow = false, ZFollow = false;
  float PrevX = 0, PrevY = 0, PrevZ = 0;
  float posSmoothFactor = 1;
  bool isFollowing = true;
  float pos_Final_X = 0, pos_Final_Y = 0, pos_Final_Z = 0;
  Vector3 finalPos;

  void Awake() override;
  void LateUpdate() override;

  void Calculate_Difference();
  void ResetCamera();

 private:
  Vector3 CameraPosition() const;
  void SetCameraPosition(Vector3 p);
};
