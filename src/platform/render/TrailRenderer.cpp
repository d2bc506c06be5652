/*
 * Keeps a trail's points in order of age, so expiry takes them from the front and new ones go to
 * the back. Construction and destruction add and remove the component in the engine's list of
 * trails.
 */
#include "platform/render/TrailRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/RenderState.h"

TrailRenderer::TrailRenderer() {
  material = std::make_shared<Material>(Shader::Find("Brimfold/Particle"));
  RenderState::Get().trailRenderers.Add(this, registryIndex);
}

// Copies the settings but not the points, so a clone starts with no ribbon. The material is shared
// with the source.
TrailRenderer::TrailRenderer(const TrailRenderer& o)
    : CloneableComponent<TrailRenderer>(o),
      time(o.time),
      startWidth(o.startWidth),
      endWidth(o.endWidth),
      minVertexDistance(o.minVertexDistance),
      emitting(o.emitting),
      flat(o.flat),
      colorGradient(o.colorGradient),
      material(o.material) {
  RenderState::Get().trailRenderers.Add(this, registryIndex);
}

TrailRenderer::~TrailRenderer() { RenderState::Get().trailRenderers.Remove(registryIndex); }

void TrailRenderer::Tick(double now) {
  // Points are kept oldest first.
  size_t expired = 0;
  while (expired < points.size() && now - points[expired].birth >= time) ++expired;
  // With time 0.5, a point born at 1.0 goes at 1.5. Expiry runs before the emitting check, so a
  // stopped trail still fades out.
  points.erase(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(expired));
  if (!emitting) return;
  const Vector3 here = transform().position();
  if (points.empty() || Vector3::Distance(points.back().position, here) >= minVertexDistance) {
    points.push_back({here, now});
  }
}

void TrailRenderer::LateUpdate() { Tick(Time::time); }

const std::vector<TrailRenderer*>& TrailRenderer::all() { return RenderState::Get().trailRenderers.all(); }
