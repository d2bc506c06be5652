/*
 * Refresh turns the board into two flat lists, loose cubes and open holes, which Find and
 * NearestHole then scan from front to back. The cube list is refilled on each Refresh from handles
 * that Track gathered earlier, while the hole list stays until its source or its open count
 * changes. Clear drops both caches, so the next Refresh starts afresh.
 */
#include "bot/BotBoard.h"

#include <cmath>

#include "level/Cell.h"
#include "level/Level_Creator.h"
#include "level/movingCube.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

void BotBoard::Clear() {
  parent = nullptr;
  trackedChildren = 0;
  tracked.clear();
  loose.clear();
  holeList = nullptr;
  // A real count is never negative, so -1 makes the next Refresh read the holes again.
  openCount = -1;
  open.clear();
}

void BotBoard::Track(const Level_Creator& lc) {
  tracked.clear();
  const GameObject* cubes = lc.board.GeneratedCubeParent;
  parent = cubes;
  trackedChildren = cubes ? cubes->transform().children().size() : 0;
  if (!cubes) return;
  for (const Transform* t : cubes->transform().children())
    if (const movingCube* cube = t->gameObject().GetComponent<movingCube>())
      tracked.push_back({cube->handle(), t->gameObject().handle()});
}

void BotBoard::Refresh(const Level_Creator& lc) {
  // Half of cells times cell size: 20 cells at scale 0.32 give 3.2.
  hw = lc.board.levelWidth * lc.board.cubeScale * 0.5f;
  hd = lc.board.levelHeight * lc.board.cubeScale * 0.5f;
  const GameObject* cubes = lc.board.GeneratedCubeParent;
  if (cubes != parent || (cubes && cubes->transform().children().size() != trackedChildren)) Track(lc);
  const Scene& scene = lc.scene();
  loose.clear();
  for (const Tracked& t : tracked) {
    const GameObject* obj = scene.Get(t.object);
    if (!obj || !obj->activeInHierarchy()) continue;
    // The handle names a movingCube: it was taken from one.
    const auto* cube = static_cast<const movingCube*>(scene.Get(t.cube));
    if (!cube || !cube->bc || !cube->bc->enabled()) continue;
    loose.push_back({t.object, obj->transform().position(), cube->rb ? -cube->rb->velocity().y : 0.0f});
  }
  // Holes only close: the list is read again when the count of open ones may have changed.
  size_t enabled = 0;
  for (const Cell* hole : lc.board.emptyCubeList) enabled += hole && hole->bc && hole->bc->enabled();
  if (holeList == &lc.board.emptyCubeList && static_cast<int>(enabled) == openCount) return;
  holeList = &lc.board.emptyCubeList;
  openCount = static_cast<int>(enabled);
  open.clear();
  for (const Cell* hole : lc.board.emptyCubeList)
    if (hole && hole->bc && hole->bc->enabled()) open.push_back(hole->transform().position());
}

// The result points into `loose`, so it goes stale at the next Refresh or Clear.
const BotBoard::Cube* BotBoard::Find(const ObjectHandle& object) const {
  for (const Cube& c : loose)
    if (c.object == object) return &c;
  return nullptr;
}

// Compares squared distances and takes a single root at the end; on a tie the earlier hole wins.
// With no open hole `out` is left untouched and `distance` becomes 1e9.
bool BotBoard::NearestHole(const Vector3& at, Vector3& out, float& distance) const {
  float best = 1e18f;
  const Vector3 a = Flat(at);
  for (const Vector3& h : open) {
    const Vector3 d = Flat(h) - a;
    const float sq = d.x * d.x + d.z * d.z;
    if (sq < best) {
      best = sq;
      out = h;
    }
  }
  distance = open.empty() ? 1e9f : std::sqrt(best);
  return !open.empty();
}
