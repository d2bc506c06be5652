/*
 * Derives the angle from the dot product, clamped for acos; near-zero vectors give 0.
 */
#include "platform/math/Vector3.h"

#include <algorithm>

float Vector3::Angle(Vector3 a, Vector3 b) {
  const float denom = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  const float c = std::clamp(Dot(a, b) / denom, -1.0f, 1.0f);
  return std::acos(c) * Mathf::Rad2Deg;
}
