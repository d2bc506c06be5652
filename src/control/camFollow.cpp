#include "control/camFollow.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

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
  Calculate_Difference();
}

void camFollow::LateUpdate() {
  if (!isFollowing || !Player) return;
  const Vector3 t = isLocal ? Player->localPosition() : Player->position();
  pos_Final_X = XFollow ? t.x + Xdiff : initialCamPos->x;
  pos_Final_Y = YFollow ? t.y + Ydiff : initialCamPos->y;
  pos_Final_Z = ZFollow ? t.z + Zdiff : initialCamPos->z;
  finalPos = {pos_Final_X, pos_Final_Y, pos_Final_Z};
  SetCameraPosition(Vector3::Lerp(CameraPosition(), finalPos, Time::smoothDeltaTime * 3.5f * posSmoothFactor));
}
