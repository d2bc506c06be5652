#pragma once
// A perspective (or orthographic) camera looking along its transform's forward (+Z).
// Screen points are in pixels from the bottom-left of the camera's target (the screen, or
// its targetTexture); their z is the distance in front of the camera. The projections work
// without a GPU, so headless runs and tests can use them.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"
#include "platform/render/RenderTexture.h"

class Camera : public CloneableComponent<Camera> {
 public:
  // Background: RenderSettings::backgroundMaterial (or backgroundColor if unset).
  enum class ClearFlags { Background, SolidColor, DepthOnly, Nothing };

  Camera();
  Camera(const Camera& other);
  ~Camera() override;

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view height in world units
  ClearFlags clearFlags = ClearFlags::Background;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};
  float depth = 0;       // cameras draw in increasing depth
  int cullingMask = -1;  // bit per object layer
  std::shared_ptr<RenderTexture> targetTexture;
  // With a targetTexture: draw into it every frame, before the screen cameras, and keep the
  // result on the GPU for UI images that show the texture (nothing is read back). Without
  // this the camera draws only when Render() is called.
  bool drawEveryFrame = false;

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 projectionMatrix() const;

  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;

  // Renders this camera once now into targetTexture (whose pixels can then be read);
  // does nothing without a GPU. Returns whether it drew.
  bool Render();

  // The first active camera tagged "MainCamera".
  static Camera* main();
  // Active cameras in drawing order.
  static std::vector<Camera*> allCameras();

 private:
  size_t registryIndex = 0;
};
