/*
 * Places the camera once per frame from stored offsets and lays a fading shake on top. Awake
 * records the rest position and the offsets; LateUpdate works out a goal for each axis, eases
 * toward it and adds the wobble. CameraPosition and SetCameraPosition both go by isLocal, so reads
 * and writes stay in the same space.
 */
#include "control/camFollow.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace {
constexpr float kShakeRateX = 83, kShakeRateY = 97;  // radians per second
}  // namespace

void camFollow::Awake() {
  localTranform = &transform();
  initialCamPos = CameraPosition();
  Calculate_Difference();
  EXPOSE(isLocal);
  EXPOSE(Xdiff);
  EXPOSE(Ydiff);
  EXPOSE(Zdiff);
  EXPOSE(XFollow);
  EXPOSE(YFollow);
  EXPOSE(ZFollow);
  EXPOSE(PrevX);
  EXPOSE(PrevY);
  EXPOSE(PrevZ);
  EXPOSE(posSmoothFactor);
  EXPOSE(isFollowing);
  EXPOSE(followShare);
  EXPOSE(maxFollow);
  EXPOSE(pos_Final_X);
  EXPOSE(pos_Final_Y);
  EXPOSE(pos_Final_Z);
  EXPOSE(finalPos);
  EXPOSE(initialCamPos);
}

Vector3 camFollow::CameraPosition() const {
  const Transform& t = localTranform ? *localTranform : transform();
  return isLocal ? t.localPosition() : t.position();
}

void camFollow::SetCameraPosition(Vector3 p) {
  Transform& t = localTranform ? *localTranform : transform();
  if (isLocal)
    t.SetLocalPosition(p);
  else
    t.SetPosition(p);
}

void camFollow::Calculate_Difference() {
  if (!Player) return;
  const Vector3 cam = CameraPosition();
  const Vector3 target = Player->position();
  if (XFollow) Xdiff = cam.x - target.x, PrevX = cam.x;
  if (YFollow) Ydiff = cam.y - target.y, PrevY = cam.y;
  if (ZFollow) Zdiff = cam.z - target.z, PrevZ = cam.z;
}

void camFollow::ResetCamera() {
  SetCameraPosition(initialCamPos);
  // The offsets are taken afresh from the player's present position, so the player has to be back
  // in place before this call.
  Calculate_Difference();
}

void camFollow::RestAt(Vector3 rest, Vector3 anchor) {
  initialCamPos = rest;
  SetCameraPosition(rest);
  Xdiff = rest.x - anchor.x, PrevX = rest.x;
  Ydiff = rest.y - anchor.y, PrevY = rest.y;
  Zdiff = rest.z - anchor.z, PrevZ = rest.z;
}

float camFollow::Follow(bool on, float target, float diff, float rest) const {
  if (!on) return rest;
  // With rest 10, diff 4, followShare 0.5 and maxFollow 3, a target at 16 asks for 5 units of
  // movement, is held to 3 and gives 13.
  return rest + std::clamp(followShare * (target + diff - rest), -maxFollow, maxFollow);
}

void camFollow::LateUpdate() {
  if (!isFollowing || !Player) return;
  const Vector3 t = isLocal ? Player->localPosition() : Player->position();
  pos_Final_X = Follow(XFollow, t.x, Xdiff, initialCamPos->x);
  pos_Final_Y = Follow(YFollow, t.y, Ydiff, initialCamPos->y);
  pos_Final_Z = Follow(ZFollow, t.z, Zdiff, initialCamPos->z);
  finalPos = {pos_Final_X, pos_Final_Y, pos_Final_Z};
  // Last frame's shake comes off first; otherwise the easing would start from the shaken position
  // and the wobble would leak into the followed path.
  const Vector3 eased = Vector3::Lerp(CameraPosition() - shakeOffset, finalPos, Time::smoothDeltaTime * 3.5f * posSmoothFactor);
  // Falls from 1 to 0 over the shake and goes negative afterwards, which the max below turns into
  // no shake.
  const float left = shakeSeconds > 0 ? 1 - (static_cast<float>(Time::time) - shakeStart) / shakeSeconds : 0;
  const float amount = std::max(left, 0.0f) * shakeStrength;
  // A fast wobble of its own, so the shake draws nothing from the game's random numbers.
  const float now = static_cast<float>(Time::time);
  shakeOffset =
      amount > 0 ? Vector3{amount * std::sin(now * kShakeRateX), amount * std::cos(now * kShakeRateY), 0} : Vector3{};
  SetCameraPosition(eased + shakeOffset);
}

void camFollow::Shake(float seconds, float strength) {
  shakeStart = static_cast<float>(Time::time);
  shakeSeconds = seconds;
  shakeStrength = strength;
}
