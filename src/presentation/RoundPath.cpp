/*
 * Advances an angle by speed times the frame's length and sets the object's local position from
 * its cosine and sine.
 */
#include "presentation/RoundPath.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

void RoundPath::Awake() {
  EXPOSE(angle);
  EXPOSE(speed);
  EXPOSE(center);
}

void RoundPath::Update() {
  angle += speed * Time::deltaTime;
  transform().SetLocalPosition(center + Vector3{radiusA * std::cos(angle), radiusB * std::sin(angle), 0});
}
