/*
 * Flattens what one camera sees into contiguous arrays of instances, sprites and ribbon vertices,
 * plus batches that name a range in them. Build empties the list and then gathers meshes,
 * particles and trails, each pass filtering by active state and the camera's culling mask. Opaque
 * meshes are grouped to keep draw calls few, blended ones are ordered by distance, and sprites and
 * ribbons are grouped by material in the order first met. Batches hold plain pointers to meshes
 * and materials, so these must outlive the list's use.
 */
#include "platform/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"

namespace {
uint32_t Pack(Color c) {
  auto b = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return b(c.r) | b(c.g) << 8 | b(c.b) << 16 | b(c.a) << 24;
}

bool Visible(const Camera& camera, const GameObject& obj) {
  // The mask is shifted as unsigned and the layer limited to 0..31, which keeps the shift defined.
  // A mask of -1 shows all layers.
  return ((static_cast<uint32_t>(camera.cullingMask) >> (obj.layer & 31)) & 1u) != 0;
}
}  // namespace

void DrawList::Clear() {
  opaque.clear();
  transparent.clear();
  instances.clear();
  colors.clear();
  sprites.clear();
  spriteBatches.clear();
  ribbonVertices.clear();
  ribbonBatches.clear();
  // casterMin and casterMax keep old values, so they mean something only while this flag is true.
  hasCasters = false;
}

void DrawList::Build(const Camera& camera) {
  Clear();
  GatherMeshes(camera);
  GatherSprites(camera);
  GatherRibbons(camera);
}

uint32_t DrawList::ColorsOf(const Mesh& mesh) {
  // The offset is the array's size before this mesh's colors are appended, and a mesh met again
  // reuses it, so its colors are stored once per build.
  const auto [it, added] = colorOffsets.try_emplace(&mesh, static_cast<uint32_t>(colors.size()));
  if (added) {
    const auto& packed = mesh.packedColors();
    colors.insert(colors.end(), packed.begin(), packed.end());
  }
  return it->second;
}

void DrawList::GatherMeshes(const Camera& camera) {
  pending.clear();
  batchIndex.clear();
  colorOffsets.clear();
  std::vector<Batch> batches;
  const Matrix4x4 view = camera.worldToCameraMatrix();

  for (MeshRenderer* r : MeshRenderer::all()) {
    if (!r->sharedMaterial || !r->isActiveAndEnabled()) continue;
    const GameObject& obj = r->gameObject();
    if (!Visible(camera, obj)) continue;
    const MeshFilter* filter = obj.GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh || filter->sharedMesh->triangles().empty()) continue;
    const Mesh& mesh = *filter->sharedMesh;
    const Material* mat = r->sharedMaterial.get();
    // Keyed by geometry, not by mesh object: meshes with the same geometry but different colors
    // share a batch, as each instance carries its own color offset.
    const auto key = std::make_pair(mesh.geometryId(), mat);
    auto [it, added] = batchIndex.try_emplace(key, static_cast<uint32_t>(batches.size()));
    if (added) batches.push_back({&mesh, mat, 0, 0, r->castShadows});
    Batch& batch = batches[it->second];
    // One casting renderer marks the whole batch as casting.
    batch.castShadows = batch.castShadows || r->castShadows;
    const Matrix4x4 model = obj.transform().localToWorldMatrix();
    const Vector3 pos = model.GetColumn3(3);
    if (r->castShadows) {
      // Bounds from the object's corners' reach: its position plus its largest axis.
      const float reach =
          std::max({model.GetColumn3(0).magnitude(), model.GetColumn3(1).magnitude(), model.GetColumn3(2).magnitude()});
      // For an object at x 10 whose longest axis is 2, the box spans 8 to 12 in x. The first
      // caster sets the total box and later ones grow it.
      const Vector3 lo = pos - Vector3::one() * reach, hi = pos + Vector3::one() * reach;
      if (!hasCasters) {
        casterMin = lo;
        casterMax = hi;
        hasCasters = true;
      } else {
        casterMin = {std::min(casterMin.x, lo.x), std::min(casterMin.y, lo.y), std::min(casterMin.z, lo.z)};
        casterMax = {std::max(casterMax.x, hi.x), std::max(casterMax.y, hi.y), std::max(casterMax.z, hi.z)};
      }
    }
    // Instances are held back here because their final slots depend on the batch counts, known
    // only after the loop. The stored depth is the view-space z of the object's position.
    pending.push_back(
        {it->second, model, ColorsOf(mesh), r->receiveShadows ? 1.0f : 0.0f, view.MultiplyPoint3x4(pos).z});
    ++batch.instanceCount;
  }

  // Opaque batches keep their instances together; materials sorted so state changes are few.
  std::vector<uint32_t> order;
  for (uint32_t i = 0; i < batches.size(); ++i)
    if (!batches[i].material->isTransparent()) order.push_back(i);
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    const Material* ma = batches[a].material;
    const Material* mb = batches[b].material;
    // Render queue decides first; the material id then puts batches of one material next to each
    // other.
    if (ma->renderQueue() != mb->renderQueue()) return ma->renderQueue() < mb->renderQueue();
    return ma->id() < mb->id();
  });
  std::vector<uint32_t> start(batches.size(), 0);
  uint32_t next = 0;
  for (uint32_t i : order) {
    // Running totals give each opaque batch its own range: counts of 3, 2 and 4 start at 0, 3 and
    // 5, with 9 slots in all. firstInstance must be set before the batch is copied into the opaque
    // list.
    start[i] = next;
    batches[i].firstInstance = next;
    next += batches[i].instanceCount;
    opaque.push_back(batches[i]);
  }
  instances.resize(next);
  std::vector<uint32_t> fill = start;
  std::vector<const Pending*> blended;
  for (const Pending& p : pending) {
    if (batches[p.batch].material->isTransparent()) {
      blended.push_back(&p);
      continue;
    }
    // fill is the next free slot of each batch. In a batch starting at 3, the second instance goes
    // to slot 4, however the batches were mixed while gathering.
    instances[fill[p.batch]++] = {p.model, p.colorBase, p.receive};
  }

  // Blended objects back to front; neighbours of one batch key still share a call.
  std::stable_sort(blended.begin(), blended.end(), [&](const Pending* a, const Pending* b) {
    const int qa = batches[a->batch].material->renderQueue(), qb = batches[b->batch].material->renderQueue();
    if (qa != qb) return qa < qb;
    // Larger view z is farther away and comes first. Equal depths keep their gathering order, so
    // their order does not change at random.
    return a->depth > b->depth;
  });
  for (const Pending* p : blended) {
    // Only direct neighbours are merged. The sequence A A B A gives three batches of 2, 1 and 1,
    // since joining the last A to the first two would break the back-to-front order.
    if (transparent.empty() || transparent.back().material != batches[p->batch].material ||
        transparent.back().mesh->geometryId() != batches[p->batch].mesh->geometryId()) {
      Batch b = batches[p->batch];
      b.firstInstance = static_cast<uint32_t>(instances.size());
      // The copied count covers all objects of the key, so it restarts and counts this run alone.
      // Blended instances follow the opaque ones in the same array.
      b.instanceCount = 0;
      transparent.push_back(b);
    }
    instances.push_back({p->model, p->colorBase, p->receive});
    ++transparent.back().instanceCount;
  }
}

void DrawList::GatherSprites(const Camera& camera) {
  std::unordered_map<const Material*, std::vector<Sprite>> byMaterial;
  // Remembers the order in which materials were first met, because iterating the hash map would
  // give no dependable order.
  std::vector<const Material*> materialOrder;
  for (ParticleSystem* ps : ParticleSystem::all()) {
    if (!ps->material || ps->particleCount() == 0 || !ps->isActiveAndEnabled()) continue;
    if (!Visible(camera, ps->gameObject())) continue;
    auto [it, added] = byMaterial.try_emplace(ps->material.get());
    if (added) materialOrder.push_back(ps->material.get());
    const Color tint = ps->material->color();
    for (const auto& p : ps->particles()) {
      // Fraction of life used up; a particle without a lifetime counts as being at its end.
      const float t = p.lifetime > 0 ? p.age / p.lifetime : 1.0f;
      const Color c = p.color * ps->colorOverLifetime.Evaluate(t) * tint;
      // sizeAtEnd is a factor on the particle's own size: size 2 with a factor of 0.5 at half life
      // gives 2 * 0.75 = 1.5.
      const float size = p.size * Mathf::LerpUnclamped(1.0f, ps->sizeAtEnd, t);
      it->second.push_back({ps->WorldPosition(p), size, Pack(c)});
    }
  }
  for (const Material* m : materialOrder) {
    auto& list = byMaterial[m];
    // The range's start is read before the append below moves the end of the array.
    spriteBatches.push_back({m, static_cast<uint32_t>(sprites.size()), static_cast<uint32_t>(list.size())});
    sprites.insert(sprites.end(), list.begin(), list.end());
  }
}

void DrawList::GatherRibbons(const Camera& camera) {
  const Vector3 eye = camera.transform().position();
  std::unordered_map<const Material*, std::vector<RibbonVertex>> byMaterial;
  std::vector<const Material*> materialOrder;
  std::vector<Vector3> path;
  for (TrailRenderer* tr : TrailRenderer::all()) {
    if (!tr->material || !tr->isActiveAndEnabled() || !Visible(camera, tr->gameObject())) continue;
    path.clear();
    for (const auto& p : tr->trailPoints()) path.push_back(p.position);
    if (tr->emitting) {
      const Vector3 head = tr->transform().position();
      // Joins the ribbon to the object's present position. A head almost on the last point is left
      // out, as so short a segment has no useful direction.
      if (path.empty() || Vector3::Distance(path.back(), head) > 1e-4f) path.push_back(head);
    }
    // One point makes no segment, and n - 1 is a divisor below.
    if (path.size() < 2) continue;
    auto [it, added] = byMaterial.try_emplace(tr->material.get());
    if (added) materialOrder.push_back(tr->material.get());
    auto& out = it->second;
    const Color tint = tr->material->color();
    const size_t n = path.size();
    auto sideAt = [&](size_t i) {
      // The direction runs from the previous to the next point, clamped at both ends. Segments
      // meeting at a point therefore get the same side vector there, and their edges join without
      // a gap.
      const Vector3 dir = (path[std::min(i + 1, n - 1)] - path[i == 0 ? 0 : i - 1]).normalized();
      // A flat trail spreads horizontally; others turn their face to the camera at each point,
      // which ties the vertices to this camera.
      const Vector3 normal = tr->flat ? Vector3::up() : (eye - path[i]).normalized();
      return Vector3::Cross(normal, dir).normalized();
    };
    for (size_t i = 0; i + 1 < n; ++i) {
      // Point n-1 is the head (0 on the gradient), point 0 the oldest (1).
      const float t0 = 1.0f - static_cast<float>(i) / static_cast<float>(n - 1);
      // With 5 points, segment 1 runs from t 0.75 to 0.5.
      const float t1 = 1.0f - static_cast<float>(i + 1) / static_cast<float>(n - 1);
      // Halved because the ribbon extends to both sides of the path.
      const float w0 = Mathf::LerpUnclamped(tr->startWidth, tr->endWidth, t0) * 0.5f;
      const float w1 = Mathf::LerpUnclamped(tr->startWidth, tr->endWidth, t1) * 0.5f;
      const Vector3 s0 = sideAt(i), s1 = sideAt(i + 1);
      const uint32_t c0 = Pack(tr->colorGradient.Evaluate(t0) * tint), c1 = Pack(tr->colorGradient.Evaluate(t1) * tint);
      const RibbonVertex a{path[i] - s0 * w0, t0, 0, c0}, b{path[i] + s0 * w0, t0, 1, c0};
      const RibbonVertex c{path[i + 1] - s1 * w1, t1, 0, c1}, d{path[i + 1] + s1 * w1, t1, 1, c1};
      // Two triangles sharing the edge b-c, so n points add 6 * (n - 1) vertices: 24 for 5 points.
      // Nothing links one trail to the next, which lets trails of one material share a batch.
      out.insert(out.end(), {a, b, c, b, d, c});
    }
  }
  for (const Material* m : materialOrder) {
    auto& list = byMaterial[m];
    ribbonBatches.push_back({m, static_cast<uint32_t>(ribbonVertices.size()), static_cast<uint32_t>(list.size())});
    ribbonVertices.insert(ribbonVertices.end(), list.begin(), list.end());
  }
}
