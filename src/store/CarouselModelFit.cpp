/*
 * Measures the mesh's bounding box once and derives scale, centring and stand height from it.
 */
#include "store/CarouselModelFit.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/render/Mesh.h"

void CarouselModelFit::OnEnable() {
  if (!fitted) Fit();
}

void CarouselModelFit::Fit() {
  // Leaves `fitted` clear when a part is missing, so the next OnEnable tries again.
  if (!mesh || !turn || !body || !stand) return;
  fitted = true;
  // Inverted bounds, so the first vertex replaces both.
  Vector3 lo = Vector3::one() * 1e30f, hi = Vector3::one() * -1e30f;
  for (const Vector3& p : mesh->vertices()) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  if (mesh->vertices().empty()) lo = hi = Vector3{};
  const Vector3 size = mesh->vertices().empty() ? Vector3::one() : hi - lo;
  const float side = std::max({size.x, size.y, size.z, 0.001f});
  turn->SetLocalScale(Vector3::one() * (kFit / side));
  body->SetLocalPosition((lo + hi) * -0.5f);
  // A 2 by 1 by 4 mesh is scaled by 0.95 / 4 = 0.2375; its stand sits at -0.11875 - 0.03 =
  // -0.14875, its top touching the model's underside.
  stand->SetLocalPosition({0, -size.y * 0.5f * (kFit / side) - kStand * 0.5f, 0});
}
