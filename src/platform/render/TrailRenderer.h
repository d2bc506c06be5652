#pragma once
// A ribbon left behind a moving object: points are dropped as the object moves, live for
// `time` seconds, and are drawn as a strip that narrows from startWidth to endWidth and is
// coloured by `colorGradient` from the head (0) to the tail (1). Flat trails lie in the
// plane of the ground; the others face the camera.
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"
#include "platform/render/Gradient.h"
#include "platform/render/Material.h"

class TrailRenderer : public CloneableComponent<TrailRenderer> {
 public:
  struct Point {
    Vector3 position;
    double birth;
  };

  TrailRenderer();
  TrailRenderer(const TrailRenderer& other);
  ~TrailRenderer() override;

  float time = 0.5f;  // seconds a point lives
  float startWidth = 0.3f;
  float endWidth = 0.0f;
  float minVertexDistance = 0.1f;
  bool emitting = true;
  bool flat = true;  // ribbon in the x-z plane instead of facing the camera
  Gradient colorGradient{Color::white(), Color::white().WithAlpha(0)};
  std::shared_ptr<Material> material;

  // Removes every point (e.g. after the object jumps).
  void Clear() { points.clear(); }
  int positionCount() const { return static_cast<int>(points.size()); }
  const std::vector<Point>& trailPoints() const { return points; }
  // Adds points for the current position and drops expired ones; LateUpdate calls it.
  void Tick(double now);

  void LateUpdate() override;
  void OnDisable() override { Clear(); }

  static const std::vector<TrailRenderer*>& all();

 private:
  std::vector<Point> points;
  size_t registryIndex = 0;
};
