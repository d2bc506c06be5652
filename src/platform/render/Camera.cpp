/*
 * Converts points between world, viewport and screen space for a camera, and keeps the registry
 * from which cameras are found. World points first go into view space, where z is the distance
 * along the camera's forward axis, then to a viewport running from 0 to 1, then to pixels; the
 * reverse calls undo these steps in opposite order. Matrices and conversions are computed afresh
 * from the transform and public fields on each call, so changing a field needs no update call.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderState.h"

Camera::Camera() { RenderState::Get().cameras.Add(this, registryIndex); }

Camera::Camera(const Camera& other)
    : CloneableComponent<Camera>(other),
      fieldOfView(other.fieldOfView),
      nearClipPlane(other.nearClipPlane),
      farClipPlane(other.farClipPlane),
      orthographic(other.orthographic),
      orthographicSize(other.orthographicSize),
      clearFlags(other.clearFlags),
      backgroundColor(other.backgroundColor),
      depth(other.depth),
      cullingMask(other.cullingMask),
      targetTexture(other.targetTexture),
      drawEveryFrame(other.drawEveryFrame) {
  // The copy registers itself under its own index. Copying registryIndex would make its destructor
  // remove the source's entry.
  RenderState::Get().cameras.Add(this, registryIndex);
}

Camera::~Camera() { RenderState::Get().cameras.Remove(registryIndex); }

int Camera::pixelWidth() const { return targetTexture ? targetTexture->width() : Screen::width; }
int Camera::pixelHeight() const { return targetTexture ? targetTexture->height() : Screen::height; }
float Camera::aspect() const {
  // A target of zero height is treated as one pixel high, which avoids a division by zero.
  return static_cast<float>(pixelWidth()) / static_cast<float>(std::max(pixelHeight(), 1));
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  // Unit scale keeps a scaled camera object from stretching the view.
  return Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
  if (orthographic) {
    // Half extents: a size of 5 with an aspect of 2 shows 20 by 10 world units.
    const float h = orthographicSize, w = orthographicSize * aspect();
    return Matrix4x4::Orthographic(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
  if (orthographic) {
    const float h = orthographicSize, w = orthographicSize * aspect();
    return {(view.x / w + 1) * 0.5f, (view.y / h + 1) * 0.5f, view.z};
  }
  // Half the view height at distance 1. With a 90 degree field of view t is 1, so a point at y 5
  // and z 10 lands at viewport y (0.5 + 1) * 0.5 = 0.75.
  const float t = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
  // Points behind the camera keep the mirrored projection, as the game expects.
  const float z = std::fabs(view.z) < 1e-6f ? 1e-6f : view.z;
  // The adjusted z only keeps the division finite near the camera plane; the caller gets the real
  // view z and can test its sign.
  return {(view.x / (z * t * aspect()) + 1) * 0.5f, (view.y / (z * t) + 1) * 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  const float nx = viewport.x * 2 - 1, ny = viewport.y * 2 - 1;
  Vector3 view;
  if (orthographic) {
    view = {nx * orthographicSize * aspect(), ny * orthographicSize, viewport.z};
  } else {
    const float t = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    // The inverse of the projection above: viewport y 0.75 at z 10 gives 0.5 * 10 * 1 = 5. With z
    // 0 the result is the camera's own position, whatever x and y are.
    view = {nx * viewport.z * t * aspect(), ny * viewport.z * t, viewport.z};
  }
  // Rotation and position only, matching the unit scale in worldToCameraMatrix, so that a round
  // trip returns the same point.
  return transform().position() + transform().rotation() * view;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  return {s.x / static_cast<float>(std::max(pixelWidth(), 1)), s.y / static_cast<float>(std::max(pixelHeight(), 1)),
          s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
  return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

bool Camera::Render() { return Graphics::RenderCamera(*this); }

Camera* Camera::main() {
  // Takes the first match in registry order; depth plays no part.
  for (Camera* c : RenderState::Get().cameras.all())
    if (c->isActiveAndEnabled() && c->gameObject().CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (Camera* c : RenderState::Get().cameras.all())
    if (c->isActiveAndEnabled()) out.push_back(c);
  // Stable, so cameras of equal depth keep their registry order.
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}
