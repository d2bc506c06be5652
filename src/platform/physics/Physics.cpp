/*
 * Keeps one bit mask per layer, where a set bit means the pair is ignored. Invalid layers and
 * unchanged settings return early, sparing a refilter.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsWorld.h"

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!Valid(a) || !Valid(b) || GetIgnoreLayerCollision(a, b) == ignore) return;
  // Both masks are updated to keep the table symmetric: ignoring 3 and 5 sets bit 5 in ignored[3]
  // and bit 3 in ignored[5].
  const uint32_t bitA = 1u << a, bitB = 1u << b;
  ignored[static_cast<size_t>(a)] =
      ignore ? ignored[static_cast<size_t>(a)] | bitB : ignored[static_cast<size_t>(a)] & ~bitB;
  ignored[static_cast<size_t>(b)] =
      ignore ? ignored[static_cast<size_t>(b)] | bitA : ignored[static_cast<size_t>(b)] & ~bitA;
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->RefilterPairs();
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
  if (!Valid(a) || !Valid(b)) return false;
  return (ignored[static_cast<size_t>(a)] >> b) & 1u;
}

void Physics::ResetLayerCollisions() {
  ignored.fill(0);
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->RefilterPairs();
}
