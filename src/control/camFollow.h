#pragma once
// Keeps the camera at a fixed per-axis offset from the followed target, taken when the
// component is created, and eases it there after every frame's updates. Axes whose follow
// flag is off stay at the camera's start coordinate. The rotation is never touched.
// A damped follow (`followShare` below 1, `maxFollow`) moves the camera by a share of the
// target's movement away from where the offset was taken, and never further than maxFollow.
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
  float followShare = 1;        // share of the target's movement the camera follows
  float maxFollow = 1e9f;       // world units the camera moves at most from its rest
  float pos_Final_X = 0, pos_Final_Y = 0, pos_Final_Z = 0;
  Vector3 finalPos;

  void Awake() override;
  void LateUpdate() override;

  void Calculate_Difference();
  void ResetCamera();
  // A new rest position: the camera goes there at once, and the offsets are taken against
  // `anchor` (where the followed target stands when the camera is at rest).
  void RestAt(Vector3 rest, Vector3 anchor);
  // Shakes the camera by up to `strength` world units, fading out over `seconds`.
  void Shake(float seconds, float strength);

 private:
  Vector3 CameraPosition() const;
  void SetCameraPosition(Vector3 p);
  float Follow(bool on, float target, float diff, float rest) const;
  Vector3 shakeOffset;  // this frame's shake, added on top of the followed position
  float shakeStart = 0, shakeSeconds = 0, shakeStrength = 0;
};
