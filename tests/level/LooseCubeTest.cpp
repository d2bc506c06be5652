#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "control/GameData.h"
#include "flow/FillProgress.h"
#include "level/Cell.h"
#include "level/ShapeBuilder.h"
#include "level/movingCube.h"
#include "platform/core/FieldRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "presentation/ThemeManager.h"

namespace {
class LooseCubes : public BoardFixture {
 protected:
  std::vector<GameObject*> Pile() {
    std::vector<GameObject*> out;
    for (Transform* t : lc().board.GeneratedCubeParent->transform().children())
      if (!t->gameObject().isDestroyed()) out.push_back(&t->gameObject());
    return out;
  }
  std::vector<Vector3> PilePositions() {
    std::vector<Vector3> out;
    for (GameObject* cube : Pile()) out.push_back(cube->transform().localPosition());
    return out;
  }
};

TEST_F(LooseCubes, EveryHoleGetsOneSleepingCubeOfTheLevelScale) {
  Picture("NORMAL", "1", {"RRR.", ".GG.", "B..W"});
  BuildScene();
  Frames(1);
  EXPECT_TRUE(Pile().empty()) << "the cubes come 0.03 s after the board";
  Advance(0.05);
  const std::vector<GameObject*> pile = Pile();
  ASSERT_EQ(pile.size(), 7u);
  EXPECT_EQ(lc().movingCubesList.size(), 7u);
  EXPECT_TRUE(Log::Contains("EmptyCount - 7"));
  for (size_t i = 0; i < pile.size(); ++i) {
    EXPECT_EQ(pile[i]->name, std::to_string(i));
    EXPECT_TRUE(pile[i]->activeSelf());
    EXPECT_EQ(pile[i]->transform().localScale(), Vector3::one() * lc().board.cubeScale);
    EXPECT_TRUE(pile[i]->GetComponent<Rigidbody>()->IsSleeping());
  }
}

TEST_F(LooseCubes, TheSamePileTwiceAndTheRandomStreamUndisturbed) {
  Picture("NORMAL", "1", {"RRRR", "GGGG", "BBBB"});
  BuildScene();
  Frames(1);
  Advance(0.05);
  const std::vector<Vector3> first = PilePositions();
  const ShapeBuilder::_SHAPETYPE firstShape = ShapeBuilder::shapetype;

  Random::InitState(1234);
  const Random::State before = Random::GetState();
  lc().CreateLevel(-1);
  // While the pile waits to be placed, the stream is the game's, not the level's seed.
  EXPECT_EQ(Random::GetState(), before);
  Advance(0.05);
  EXPECT_EQ(PilePositions(), first);
  EXPECT_EQ(ShapeBuilder::shapetype, firstShape);
}

TEST_F(LooseCubes, NoShapeMeansNoPile) {
  Picture("NORMAL", "1", {"RR"});
  BuildScene();
  Frames(1);
  Advance(0.05);
  ShapeBuilder::shapetype = ShapeBuilder::_SHAPETYPE::NONE;
  lc().CreateLevel(-1);
  Advance(0.05);
  EXPECT_TRUE(Pile().empty());
}
}  // namespace

namespace {
// The pile's cubes pushed by hand: each test moves one cube where it should land and lets
// the physics step report the contact.
class HoleFilling : public BoardFixture {
 protected:
  void Build(const std::vector<std::string>& rows) {
    Picture("NORMAL", "1", rows);
    BuildScene();
    Frames(1);
    Advance(0.05);
    ASSERT_EQ(lc().movingCubesList.size(), lc().board.emptyCubeList.size());
  }
  GameObject& Cube(size_t i) { return lc().movingCubesList.at(i)->gameObject(); }
  Cell& Hole(size_t i) { return *lc().board.emptyCubeList.at(i); }
  void Put(GameObject& cube, Vector3 at) {
    Rigidbody* body = cube.GetComponent<Rigidbody>();
    body->SetVelocity({});
    body->SetPosition(at);
    body->WakeUp();
  }
  FillProgress& progress() { return *FillProgress::instance; }
};

TEST_F(HoleFilling, CountsOnContactAndShowsTheHoleOnArrival) {
  Build({"RRR", "GGG"});
  Cell& hole = Hole(0);
  GameObject& cube = Cube(0);
  ASSERT_FALSE(hole.mr->enabled());
  // Just within reach of the hole's trigger, so the glide in takes a few frames. With five of
  // six holes left this fill also starts the highlight, which must not show the hole early.
  Put(cube, hole.transform().position() + Vector3{0, 0.9f, 0});
  Frames(2);
  EXPECT_EQ(progress().PaintedCounter, 1) << "counted at contact, before the cube arrives";
  EXPECT_FALSE(hole.bc->enabled());
  EXPECT_FALSE(cube.GetComponent<BoxCollider>()->enabled());
  EXPECT_FALSE(hole.mr->enabled()) << "the hole shows its colour only when the cube is in";
  EXPECT_EQ(hole.mr->sharedMaterial, ThemeManager::instance->emptyCube_Mat);
  Advance(0.6);
  EXPECT_TRUE(hole.mr->enabled());
  EXPECT_FALSE(cube.activeSelf());
  EXPECT_EQ(progress().PaintedCounter, 1);
  EXPECT_NEAR(progress().levelPercentage, 1.0f / 6, 1e-6);
  // The QA driver reads the count under the flow controller's name.
  const FieldValue counted = FieldRegistry::Get("PlayerController.PaintedCounter");
  ASSERT_NE(counted.asInt(), nullptr);
  EXPECT_EQ(*counted.asInt(), 1);
}

// A filled hole is floor: a cube dropped or pushed onto the finished picture stays on the
// board instead of falling through it to the catch volume.
TEST_F(HoleFilling, AFilledHoleBearsTheNextCube) {
  Build({"R..R"});
  Cell& hole = Hole(0);
  const Vector3 at = hole.transform().position();
  Put(Cube(0), at + Vector3{0, 0.9f, 0});
  Advance(0.6);
  ASSERT_EQ(progress().PaintedCounter, 1);
  ASSERT_NE(hole.FloorBox(), nullptr);
  EXPECT_TRUE(hole.FloorBox()->enabled());
  const int64_t returns = movingCube::catchReturns;
  GameObject& next = Cube(1);
  Put(next, at + Vector3{0, 1.6f, 0});
  Advance(1.5);
  EXPECT_EQ(movingCube::catchReturns, returns);
  EXPECT_GT(next.transform().position().y, at.y + 0.9f) << "resting on the filled hole, level with the board";
  EXPECT_EQ(progress().PaintedCounter, 1);
  // The open hole still takes its cube.
  Put(next, Hole(1).transform().position() + Vector3{0, 0.9f, 0});
  Advance(0.6);
  EXPECT_EQ(progress().PaintedCounter, 2);
}

// A cube slid across a lone hole drops in; one resting on the next cell does not.
TEST_F(HoleFilling, ACubeSlidAcrossALoneHoleTakesIt) {
  Build({"...", ".R.", "..."});
  const float s = lc().board.cubeScale;
  const Vector3 hole = Hole(0).transform().position();
  GameObject& cube = Cube(0);
  // On the floor of the cell beside the hole.
  Put(cube, hole + Vector3{-s, 1.51f * s, 0});
  Advance(1);
  EXPECT_EQ(progress().PaintedCounter, 0) << "a cube beside the hole leaves it open";
  cube.GetComponent<Rigidbody>()->SetVelocity({4 * s, 0, 0});
  Advance(0.5);
  EXPECT_EQ(progress().PaintedCounter, 1);
  EXPECT_FALSE(Hole(0).bc->enabled());
}

TEST_F(HoleFilling, ACubeLandingOnTwoHolesFillsOne) {
  Build({"RR.", "..."});
  Cell& a = Hole(0);
  Cell& b = Hole(1);
  Put(Cube(0), (a.transform().position() + b.transform().position()) * 0.5f + Vector3{0, 0.3f, 0});
  Frames(2);
  EXPECT_EQ(progress().PaintedCounter, 1);
  EXPECT_NE(a.bc->enabled(), b.bc->enabled()) << "exactly one of the two holes is taken";
  Advance(1);
  EXPECT_EQ(progress().PaintedCounter, 1);
  EXPECT_FALSE(progress().isBreakMode);
}

// The walls stop the scooper only: a cube pushed at one slides off the board's edge and
// is caught, wherever along the four walls.
TEST_F(HoleFilling, ACubePushedAtAWallFallsOffTheBoardAndIsCaught) {
  Build({"R...", "....", "...."});
  const Level_Creator& level = lc();
  const float hw = level.board.levelWidth * level.board.cubeScale * 0.5f;
  const float hd = level.board.levelHeight * level.board.cubeScale * 0.5f;
  const Vector3 toward[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
  GameObject& cube = Cube(0);
  for (const Vector3& out : toward) {
    SCOPED_TRACE(out.x * 2 + out.z);
    const int64_t before = movingCube::catchReturns;
    const Vector3 start{out.x * (hw - 1), 1.1f, out.z * (hd - 1)};
    Put(cube, start);
    cube.GetComponent<Rigidbody>()->SetVelocity(out * 6);
    for (int frame = 0; frame < 120 && movingCube::catchReturns == before; ++frame) Frames(1);
    EXPECT_EQ(movingCube::catchReturns, before + 1);
  }
  EXPECT_EQ(progress().PaintedCounter, 0);
}

// The catch volume lies only under and around the board: a cube flung wide of it, or through
// it faster than a step sees, must still come back rather than fall for ever.
TEST_F(HoleFilling, ACubeThatMissesTheCatchVolumeIsReturnedAboveTheScooperToo) {
  Build({"RR", "GG"});
  GameObject& scooper = scene().CreateObject("Scooper");
  scooper.transform().SetPosition({-1, 1, 2});
  GameObject& cube = Cube(0);
  cube.GetComponent<movingCube>()->scooper = scooper.handle();
  const struct {
    const char* what;
    Vector3 at, velocity;
  } cases[] = {
      {"flung wide to the side", {130, 3, 10}, {25, 8, 0}},
      {"flung far up the board", {-20, 3, 160}, {-3, 12, 30}},
      {"through the catch volume", {0, -3, 0}, {0, -400, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int64_t before = movingCube::catchReturns;
    Put(cube, c.at);
    cube.GetComponent<Rigidbody>()->SetVelocity(c.velocity);
    for (int frame = 0; frame < 360 && movingCube::catchReturns == before; ++frame) Frames(1);
    ASSERT_EQ(movingCube::catchReturns, before + 1);
    EXPECT_LT(Vector3::Distance(cube.transform().position(), Vector3{-1, 3, 2}), 0.2f);
    EXPECT_LT(cube.GetComponent<Rigidbody>()->velocity().magnitude(), 0.5f) << "at rest, but for one step's fall";
  }
  EXPECT_EQ(progress().PaintedCounter, 0);
}

TEST_F(HoleFilling, ACaughtCubeIsReturnedAboveTheScooperEveryTime) {
  Build({"RR", "GG"});
  GameObject& scooper = scene().CreateObject("Scooper");
  scooper.transform().SetPosition({3, 1, -2});
  GameObject& cube = Cube(0);
  cube.GetComponent<movingCube>()->scooper = scooper.handle();
  GameObject& catchVolume = *scene().Find("Level/baseTrigger");
  const int64_t before = movingCube::catchReturns;
  for (int i = 0; i < 100; ++i) {
    Put(cube, catchVolume.transform().position());
    cube.GetComponent<Rigidbody>()->SetVelocity({0, -20, 0});
    for (int frame = 0; frame < 5 && movingCube::catchReturns == before + i; ++frame) Frames(1);
    ASSERT_EQ(movingCube::catchReturns, before + i + 1) << "fall " << i;
    ASSERT_LT(Vector3::Distance(cube.transform().position(), Vector3{3, 3, -2}), 1e-3f) << "fall " << i;
    ASSERT_EQ(cube.GetComponent<Rigidbody>()->velocity(), Vector3{});
    Frames(2);  // steps above the scooper before the next fall
  }
  EXPECT_TRUE(cube.activeSelf());
  EXPECT_EQ(progress().PaintedCounter, 0);

  // Without a scooper in the scene the cube still comes back, above the pile.
  scene().Destroy(scooper);
  Frames(1);
  Put(cube, catchVolume.transform().position());
  Advance(0.045);
  EXPECT_GT(cube.transform().position().y, 0);
}
}  // namespace

namespace {
// A scooper-sized body sweeps the pile over the picture for a while: every hole that took a
// cube is counted once, and every cube is either still in play or gone into exactly one hole.
TEST_F(HoleFilling, SweepingThePileKeepsTheCountsRight) {
  // Holes in the far third of a board tall enough to stand the pile in its near part.
  std::vector<std::string> rows(24, "..........");
  for (int r = 0; r < 6; ++r) rows[static_cast<size_t>(r + 2)] = "RRRRRRRRRR";
  Build(rows);
  GameObject& scooper = scene().CreateObject("Scooper");
  scooper.transform().SetPosition({0, 1.1f, -11.5f});
  Rigidbody& body = scooper.AddComponent<Rigidbody>();
  body.SetMass(5);
  body.SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
  scooper.AddComponent<BoxCollider>().SetSize({3, 1, 0.5f});
  for (Cell* cube : lc().movingCubesList) cube->GetComponent<movingCube>()->scooper = scooper.handle();

  const Vector3 waypoints[] = {{0, 0, 8}, {-3, 0, -11}, {2, 0, 8}, {3, 0, -11}, {-2, 0, 8}};
  size_t next = 0;
  for (int frame = 0; frame < 60 * 12; ++frame) {
    const Vector3 p = body.position();
    Vector3 to = waypoints[next] - Vector3{p.x, 0, p.z};
    if (to.magnitude() < 1) next = (next + 1) % std::size(waypoints);
    body.SetVelocity(to.normalized() * 6);
    Frames(1);
  }
  Advance(1.5);  // let the last glides land

  int taken = 0, shown = 0;
  for (Cell* hole : lc().board.emptyCubeList) {
    taken += hole->bc->enabled() ? 0 : 1;
    shown += hole->mr->enabled() && hole->mr->sharedMaterial == ThemeManager::instance->emptyCube_Mat ? 1 : 0;
  }
  int inPlay = 0;
  for (Cell* cube : lc().movingCubesList) inPlay += cube->gameObject().activeSelf() ? 1 : 0;
  EXPECT_GT(taken, 0) << "the sweep filled something";
  EXPECT_EQ(progress().PaintedCounter, taken);
  EXPECT_EQ(shown, taken);
  EXPECT_EQ(inPlay + taken, static_cast<int>(lc().movingCubesList.size()));
}
}  // namespace
