#pragma once
// What the autoplay bot sees of the board in play, read once a frame: the loose cubes and the
// open holes, each through a typed handle it keeps for the level. The cubes' components are
// looked up by type only when the pile changes; every other frame a handle resolves by its
// index and serial, and a cube whose object has gone is passed over.
#include <cstdint>
#include <vector>

#include "platform/core/ObjectHandle.h"
#include "platform/math/Vector3.h"

class Cell;
class Level_Creator;
class movingCube;

class BotBoard {
 public:
  // A loose cube taking part in play this frame (active, collider on: not gliding into a hole).
  struct Cube {
    ObjectHandle object;
    Vector3 at;
    float fallSpeed = 0;  // downward speed, positive when falling
  };

  // `v` on the board's plane: distances the bot compares are across the board.
  static Vector3 Flat(const Vector3& v) { return {v.x, 0, v.z}; }

  // Reads the board of `lc` for this frame.
  void Refresh(const Level_Creator& lc);
  // Forgets the level's handles (a new board is built).
  void Clear();

  const std::vector<Cube>& cubes() const { return loose; }
  const std::vector<Vector3>& holes() const { return open; }
  const Cube* Find(const ObjectHandle& object) const;
  // The open hole nearest to `at`; false when none is open.
  bool NearestHole(const Vector3& at, Vector3& out, float& distance) const;
  // The board's half width (x) and half depth (z).
  float halfWidth() const { return hw; }
  float halfDepth() const { return hd; }

 private:
  struct Tracked {
    ComponentHandle cube;
    ObjectHandle object;
  };
  void Track(const Level_Creator& lc);

  const void* parent = nullptr;  // the cubes' parent the handles were taken under
  size_t trackedChildren = 0;
  std::vector<Tracked> tracked;
  std::vector<Cube> loose;
  const void* holeList = nullptr;
  int openCount = -1;
  std::vector<Vector3> open;
  float hw = 0, hd = 0;
};
