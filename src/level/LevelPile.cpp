/*
 * Lays out and places the loose cubes of a level. Start runs a sequence on the level builder:
 * Layout computes all the poses in one go, the sequence waits briefly, and Place then copies the
 * cube template once per pose and fills lc.movingCubesList. The number of cubes is
 * Level_Creator::emptyCount, so the board has to be generated before Start is called.
 */
#include "level/LevelPile.h"

#include "level/Cell.h"
#include "level/Level_Creator.h"
#include "level/ShapeBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"

// On false both vectors are left as they came in; on true their old contents are replaced by
// `count` entries each.
bool LevelPile::Layout(int32_t seed, int32_t count, float cubeScale, std::vector<Vector3>& positions,
                       std::vector<Vector3>& rotations) {
  if (ShapeBuilder::shapetype == ShapeBuilder::_SHAPETYPE::NONE || !ShapeBuilder::instance) return false;
  positions.assign(static_cast<size_t>(count), Vector3{});
  rotations.assign(static_cast<size_t>(count), Vector3{});
  // The shape's draws are the only ones the pile makes; the state goes back right after
  // them, so nothing that runs while the pile is being placed draws from the seeded stream.
  const Random::State saved = Random::GetState();
  Random::InitState(seed);
  ShapeBuilder::instance->ChooseShape(ShapeBuilder::_SHAPETYPE::RANDOM, positions, rotations, cubeScale, kPileOrigin);
  Random::SetState(saved);
  return true;
}

void LevelPile::Start() { StartSequence(lc, SpwanMovingCubes()); }

Sequence LevelPile::SpwanMovingCubes() {
  std::vector<Vector3> positions, rotations;
  // Runs before the wait, so level, hole count and scale are those of the moment the sequence
  // starts. With no shape to build, the sequence ends here and no cube is made.
  if (!Layout(lc.progress.CurrentLevel, Level_Creator::emptyCount, lc.board.cubeScale, positions, rotations)) co_return;
  co_await Wait(0.03f);
  Log::Info("EmptyCount - " + std::to_string(Level_Creator::emptyCount));
  Place(positions, rotations);
}

void LevelPile::Place(const std::vector<Vector3>& positions, const std::vector<Vector3>& rotations) {
  if (!lc.board.movingCube_Template || !lc.board.GeneratedCubeParent) return;
  Scene& sc = lc.scene();
  Transform& parent = lc.board.GeneratedCubeParent->transform();
  const Vector3 scale = Vector3::one() * lc.board.cubeScale;
  lc.movingCubesList.reserve(lc.movingCubesList.size() + positions.size());
  for (size_t i = 0; i < positions.size(); ++i) {
    GameObject& cube = sc.Instantiate(*lc.board.movingCube_Template, &parent);
    // Posed while off, so its body joins the world where it stands.
    cube.SetActive(false);
    cube.name = std::to_string(i);
    cube.transform().SetLocalScale(scale);
    cube.transform().SetLocalPosition(positions[i]);
    cube.transform().SetLocalEulerAngles(rotations[i]);
    cube.SetActive(true);
    // Only cubes with a Cell are listed, so a list index need not match the cube's name.
    if (Cell* cell = cube.GetComponent<Cell>()) lc.movingCubesList.push_back(cell);
    if (auto* body = cube.GetComponent<Rigidbody>()) body->Sleep();
  }
}
