/*
 * Builds transform and projection matrices and applies them to points and vectors. Products and
 * inverses go through glm by copying the sixteen floats both ways, which works because both sides
 * store columns first.
 */
#include "platform/math/Matrix4x4.h"

#include <cmath>
#include <cstring>
#include <glm/glm.hpp>

namespace {
glm::mat4 ToGlm(const Matrix4x4& a) {
  glm::mat4 g;
  std::memcpy(&g[0][0], a.data(), sizeof(float) * 16);
  return g;
}
Matrix4x4 FromGlm(const glm::mat4& g) {
  Matrix4x4 a;
  std::memcpy(&a.m[0][0], &g[0][0], sizeof(float) * 16);
  return a;
}
}  // namespace

// Each column is a scaled axis after rotation, with the translation last, so a point is scaled,
// rotated, then moved. With scale 2, no rotation and p = (5, 0, 0), the point (1, 0, 0) lands on
// (7, 0, 0).
Matrix4x4 Matrix4x4::TRS(Vector3 p, Quaternion q, Vector3 s) {
  const Vector3 cx = q * Vector3{s.x, 0, 0};
  const Vector3 cy = q * Vector3{0, s.y, 0};
  const Vector3 cz = q * Vector3{0, 0, s.z};
  Matrix4x4 r;
  const Vector3 cols[4] = {cx, cy, cz, p};
  for (int c = 0; c < 4; ++c) {
    r.m[c][0] = cols[c].x;
    r.m[c][1] = cols[c].y;
    r.m[c][2] = cols[c].z;
    r.m[c][3] = c == 3 ? 1.0f : 0.0f;
  }
  return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float n, float f) {
  const float t = 1.0f / std::tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
  Matrix4x4 r;
  // Clears the default identity; m[3][3] must be 0 so that w becomes the view depth z.
  std::memset(r.m, 0, sizeof(r.m));
  r.m[0][0] = t / aspect;
  r.m[1][1] = t;
  // After the divide by w, z = n maps to -1 and z = f to 1.
  r.m[2][2] = (f + n) / (f - n);
  r.m[2][3] = 1.0f;
  r.m[3][2] = -2.0f * f * n / (f - n);
  return r;
}

Matrix4x4 Matrix4x4::Orthographic(float l, float rt, float b, float t, float n, float f) {
  // Keeps the identity's m[3][3] = 1, so w stays 1.
  Matrix4x4 r;
  r.m[0][0] = 2.0f / (rt - l);
  r.m[1][1] = 2.0f / (t - b);
  r.m[2][2] = 2.0f / (f - n);
  r.m[3][0] = -(rt + l) / (rt - l);
  r.m[3][1] = -(t + b) / (t - b);
  r.m[3][2] = -(f + n) / (f - n);
  return r;
}

Matrix4x4 Matrix4x4::inverse() const { return FromGlm(glm::inverse(ToGlm(*this))); }

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const { return FromGlm(ToGlm(*this) * ToGlm(o)); }

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  const glm::vec4 v = ToGlm(*this) * glm::vec4(p.x, p.y, p.z, 1.0f);
  // A w near zero is replaced by 1 to avoid dividing by it.
  const float w = std::fabs(v.w) > 1e-12f ? v.w : 1.0f;
  return {v.x / w, v.y / w, v.z / w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
  return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
          m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
          m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

// Leaves out column 3, so translation has no effect.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
          m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}
