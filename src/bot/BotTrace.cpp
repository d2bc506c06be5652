/*
 * Formats the bot's state as text on the standard error. The constructor turns the environment
 * variable into an interval, Due answers whether that interval has passed and starts the next one
 * as it says yes, and Write collects the open holes and loose cubes afresh from the board. Restart
 * has to be called when the clock goes back, or Due would stay false until the old deadline.
 */
#include "bot/BotTrace.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "level/Cell.h"
#include "level/Level_Creator.h"
#include "level/movingCube.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"

namespace {
constexpr double kDefaultEvery = 5;
// The board is listed in full once this few holes are open.
constexpr size_t kListBelow = 6;

std::string At(const Vector3& v) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "(%.1f,%.1f)", v.x, v.z);
  return buf;
}
}  // namespace

BotTrace::BotTrace() {
  const char* value = std::getenv("BRIMFOLD_BOT_TRACE");
  if (!value || !*value) return;
  const double asked = std::atof(value);
  // Text that is not a number reads as 0, so "yes", "0" and "-3" all give 5 seconds, while "2.5"
  // gives 2.5.
  every = asked > 0 ? asked : kDefaultEvery;
}

bool BotTrace::Due(double now) {
  if (!on() || now < nextAt) return false;
  // The wait counts from this call and not from the missed deadline, so a late call yields one
  // line and no burst.
  nextAt = now + every;
  return true;
}

void BotTrace::Write(const Level_Creator& lc, double now, const std::string& doing, const Vector3& scooper,
                     const std::string& target) const {
  std::vector<Vector3> holes, cubes;
  for (const Cell* hole : lc.board.emptyCubeList)
    if (hole && hole->bc && hole->bc->enabled()) holes.push_back(hole->transform().position());
  if (lc.board.GeneratedCubeParent)
    for (const Transform* t : lc.board.GeneratedCubeParent->transform().children()) {
      const movingCube* cube = t->gameObject().GetComponent<movingCube>();
      if (t->gameObject().activeInHierarchy() && cube && cube->bc && cube->bc->enabled())
        cubes.push_back(t->position());
    }
  std::fprintf(stderr, "bot t=%d board=%.1fx%.1f holes=%zu cubes=%zu returns=%lld scooper=%s %s %s\n",
               static_cast<int>(now), lc.board.levelWidth * lc.board.cubeScale,
               lc.board.levelHeight * lc.board.cubeScale, holes.size(), cubes.size(),
               static_cast<long long>(movingCube::catchReturns), At(scooper).c_str(), doing.c_str(), target.c_str());
  // Six open holes are still listed; with seven the state line stands alone.
  if (holes.size() > kListBelow) return;
  std::fprintf(stderr, "    holes:");
  for (const Vector3& h : holes) std::fprintf(stderr, " %s", At(h).c_str());
  std::fprintf(stderr, "\n    cubes:");
  for (const Vector3& c : cubes) std::fprintf(stderr, " %s%s", At(c).c_str(), c.y < -1 ? "v" : c.y > 1.8f ? "^" : "");
  std::fprintf(stderr, "\n");
}
