/*
 * Checks how a level picture turns into a board: the maps of holes and solid cells, the cell
 * objects, colliders, coins, walls and floor grid. Tests write tiny pictures as text, call
 * BuildScene and usually run one frame, in which Start builds the reached level. Further levels
 * come from CreateLevel, or from Load_Level_From_Image where only the maps matter. A rebuild can
 * leave destroyed objects among the children until a frame has run, so tests run one before
 * counting, and the helpers skip such objects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>

#include "BoardFixture.h"
#include "level/Cell.h"
#include "level/boundary.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "presentation/GradientVerts.h"

namespace {
class GridBuilder : public BoardFixture {
 protected:
  // Children without a Cell are passed over, because the solid parent also holds the colliders of
  // the rows.
  std::vector<Cell*> Cells(GameObject* parent) {
    std::vector<Cell*> out;
    for (Transform* t : parent->transform().children())
      if (Cell* cell = t->gameObject().GetComponent<Cell>(); cell && !t->gameObject().isDestroyed())
        out.push_back(cell);
    return out;
  }
  // Keeps the order of the children, so comparing two results compares the order of the coins as
  // well as their places.
  std::vector<Vector3> CoinPositions() {
    std::vector<Vector3> out;
    for (Transform* t : lc().board.coinParent->transform().children())
      if (!t->gameObject().isDestroyed()) out.push_back(t->localPosition());
    return out;
  }
};

TEST_F(GridBuilder, TransparentPictureGivesOnlySolidCells) {
  Picture("NORMAL", "1", {"....", "....", "...."});
  BuildScene();
  Frames(1);  // Start builds the reached level
  // The counter holds the number of holes to fill; a fully transparent picture has none, and its 4
  // by 3 pixels all become solid cells.
  EXPECT_EQ(lc().board.requireCounter, 0);
  EXPECT_EQ(Level_Creator::emptyCount, 0);
  EXPECT_EQ(Cells(lc().board.solidCubeParent).size(), 12u);
  EXPECT_EQ(Cells(lc().board.emptyCubeParent).size(), 0u);
  EXPECT_EQ(lc().board.levelWidth, 4);
  EXPECT_EQ(lc().board.levelHeight, 3);
}

TEST_F(GridBuilder, HolesCarryTheirPixelColourAndAnyAlphaMakesAHole) {
  // Bottom line of the picture is row 0.
  Picture("NORMAL", "1", {"h..", "R.G"});
  BuildScene();
  Frames(1);
  EXPECT_EQ(lc().board.requireCounter, 3);
  // In the map '1' is a hole and '0' a solid cell. Row 0 is the bottom line "R.G"; the
  // half-transparent 'h' in row 1 counts as a hole like an opaque pixel.
  EXPECT_EQ(lc().board.currentLevelMap[0], (std::vector<char>{'1', '0', '1'}));
  EXPECT_EQ(lc().board.currentLevelMap[1], (std::vector<char>{'1', '0', '0'}));
  std::map<std::pair<int, int>, Color> colours;
  for (Cell* c : Cells(lc().board.emptyCubeParent)) {
    EXPECT_EQ(c->celltype, Cell::_CELLTYPE::EMPTY);
    EXPECT_EQ(c->gameObject().tag, "EmptyCube");
    auto* g = c->gameObject().GetComponent<GradientVerts>();
    // A block has 24 vertices, four for each of its six faces. The size is asserted first because
    // the lines below index the first entry.
    ASSERT_EQ(g->vertexColors.size(), 24u);
    EXPECT_TRUE(
        std::all_of(g->vertexColors.begin(), g->vertexColors.end(), [&](Color v) { return v == g->vertexColors[0]; }));
    colours[{c->rowIndex, c->columnIndex}] = g->vertexColors[0];
    // The block's own mesh shows it; the template's stays white.
    EXPECT_EQ(c->gameObject().GetComponent<MeshFilter>()->mesh().colors(), g->vertexColors);
    // A hole is invisible but keeps an active trigger, which is how a falling cube can notice it.
    EXPECT_FALSE(c->mr->enabled());
    EXPECT_TRUE(c->bc->enabled() && c->bc->isTrigger());
  }
  EXPECT_EQ(colours.at({0, 0}), Color::FromBytes(200, 40, 40));
  EXPECT_EQ(colours.at({0, 2}), Color::FromBytes(40, 200, 40));
  EXPECT_EQ(colours.at({1, 0}), Color::FromBytes(200, 40, 40, 128));
  for (const Color& v : lc().board.EmptyCell_3D->GetComponent<MeshFilter>()->sharedMesh->colors())
    EXPECT_EQ(v, Color::white());
}

TEST_F(GridBuilder, CellsAreCentredForOddAndEvenSizes) {
  Picture("NORMAL", "1", {"R..", "..."});  // 3 wide, 2 high
  Picture("NORMAL", "2", {"R.", ".."});    // 2 wide, 2 high
  BuildScene();
  Frames(1);
  std::vector<float> xs;
  for (Cell* c : Cells(lc().board.solidCubeParent)) {
    // Only row 0 is solid over its full width here; row 1 has the hole in column 0.
    if (c->rowIndex == 0) xs.push_back(c->startPos.x);
    // The offset is half of the size minus one, so two rows lie at z=-0.5 and 0.5.
    EXPECT_FLOAT_EQ(c->startPos.z, c->rowIndex - 0.5f);
    EXPECT_FLOAT_EQ(c->startPos.y, 0.0f);
    EXPECT_FLOAT_EQ(c->transform().localScale().x, lc().board.solidCubeScale);
  }
  std::sort(xs.begin(), xs.end());
  // Three columns are centred by subtracting 1, which gives whole numbers. The two columns of the
  // next picture are centred by subtracting 0.5.
  EXPECT_EQ(xs, (std::vector<float>{-1, 0, 1}));
  const Cell* hole = lc().board.emptyCubeList.at(0);
  EXPECT_EQ(hole->startPos, Vector3(-1, 0.5f, 0.5f));
  EXPECT_FLOAT_EQ(hole->transform().localScale().x, lc().board.emptyCubeScale);

  lc().CreateLevel(2);
  // Lets the cells of the first level disappear before the new ones are examined.
  Frames(1);
  xs.clear();
  for (Cell* c : Cells(lc().board.solidCubeParent))
    if (c->rowIndex == 0) xs.push_back(c->startPos.x);
  std::sort(xs.begin(), xs.end());
  EXPECT_EQ(xs, (std::vector<float>{-0.5f, 0.5f}));
  EXPECT_EQ(lc().board.emptyCubeList.at(0)->startPos, Vector3(-0.5f, 0.5f, 0.5f));
}

TEST_F(GridBuilder, HolesSortAsADiagonalSweep) {
  Picture("NORMAL", "1", {"RRR", "RRR"});
  BuildScene();
  Frames(1);
  ASSERT_EQ(lc().board.emptyCubeList.size(), 6u);
  std::vector<int> keys;
  // The key is the height plus column minus row minus 1, the number of steps from the top left
  // corner. In this 3 by 2 picture row 1, column 0 gives 0 and row 0, column 2 gives 3; the sorted
  // keys are 0, 1, 1, 2, 2, 3.
  for (const Cell* c : lc().board.emptyCubeList) keys.push_back(2 + c->columnIndex - c->rowIndex - 1);
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
  EXPECT_EQ(lc().board.emptyCubeList.front()->rowIndex, 1);
  EXPECT_EQ(lc().board.emptyCubeList.front()->columnIndex, 0);
  EXPECT_EQ(lc().board.emptyCubeList.back()->rowIndex, 0);
  EXPECT_EQ(lc().board.emptyCubeList.back()->columnIndex, 2);
}

TEST_F(GridBuilder, LaterPassesRepeatThePicturesEverySecondOneMirroredAndBrighter) {
  Picture("NORMAL", "1", {"RG."});
  Picture("NORMAL", "2", {"BBB"});
  BuildScene();
  Frames(1);
  const Color red = Color::FromBytes(200, 40, 40), green = Color::FromBytes(40, 200, 40);
  // Each colour channel grows by a fifth and is capped at 1, while alpha stays as it is: 200/255
  // becomes about 0.94.
  const Color brighter = [](Color c) {
    return Color(std::min(c.r * 1.2f, 1.0f), std::min(c.g * 1.2f, 1.0f), std::min(c.b * 1.2f, 1.0f), c.a);
  }(green);
  struct Case {
    int level;
    std::vector<char> map;
    Color first;
  };
  // Two pictures make a pass of two levels, so levels 1, 3 and 5 all show picture 1. Level 3 falls
  // in the second pass, which turns "RG." into ".GR"; level 5 is in the third and reads as drawn
  // again.
  for (const Case& k :
       {Case{1, {'1', '1', '0'}, red}, Case{3, {'0', '1', '1'}, Color::clear()}, Case{5, {'1', '1', '0'}, red}}) {
    lc().Load_Level_From_Image(k.level);
    EXPECT_EQ(lc().board.currentLevelMap[0], k.map) << "level " << k.level;
    if (k.level == 3) {
      EXPECT_EQ(lc().board.currentColorMap[0][1], brighter);
      // Mirroring moved the red pixel from column 0 to column 2.
      EXPECT_FLOAT_EQ(lc().board.currentColorMap[0][2].r, std::min(200 / 255.0f * 1.2f, 1.0f));
      EXPECT_FLOAT_EQ(lc().board.currentColorMap[0][2].a, 1.0f);
    } else {
      EXPECT_EQ(lc().board.currentColorMap[0][0], k.first) << "level " << k.level;
    }
  }
  // The flag mirrors a level of the first pass too, which would otherwise keep its direction.
  lc().board.isForceFlip = true;
  lc().Load_Level_From_Image(1);
  EXPECT_EQ(lc().board.currentLevelMap[0], (std::vector<char>{'0', '1', '1'}));
}

// The pictures count the levels of a pass, whatever the length of the level list.
TEST_F(GridBuilder, PassesFollowThePictureCountWhenTheListsDiffer) {
  Picture("NORMAL", "1", {"RG."});
  Picture("NORMAL", "2", {"BBB"});
  Picture("NORMAL", "3", {"R.."});
  BuildScene();
  Frames(1);
  struct Case {
    std::vector<int32_t> levelList;
    int level;
    std::vector<char> map;
  };
  // With three pictures level 4 is the first of the second pass, whether the list has four entries
  // or two. Level 3 needs the third entry, which a list of two lacks, so it falls back to the
  // first level, unmirrored.
  const Case cases[] = {{{0, 1, 2, 0}, 4, {'0', '1', '1'}},  // picture 1, second pass: mirrored
                        {{0, 1}, 4, {'0', '1', '1'}},
                        {{0, 1}, 3, {'1', '1', '0'}}};  // no third position: the first level
  for (const Case& c : cases) {
    lc().catalogue.levelList = c.levelList;
    // Cleared for each case, so that the message looked for below can only come from this load.
    Log::Clear();
    lc().Load_Level_From_Image(c.level);
    EXPECT_EQ(lc().board.currentLevelMap[0], c.map) << "level " << c.level << " of " << c.levelList.size();
    EXPECT_EQ(Log::Contains("has no picture in the catalogue"), c.level == 3);
  }
}

TEST_F(GridBuilder, RebuildingALevelPlacesTheSameCoinsAndLeavesTheRandomStreamAlone) {
  Picture("NORMAL", "1", {"R.R.", "...."});
  BuildScene();
  Frames(1);
  const std::vector<Vector3> first = CoinPositions();
  EXPECT_GE(first.size(), 6u);
  EXPECT_LE(first.size(), 12u);

  // A fixed seed gives the shared random stream a known state. It is compared straight after
  // CreateLevel, before a further frame could draw numbers from it.
  Random::InitState(77);
  const Random::State before = Random::GetState();
  lc().CreateLevel(1);
  EXPECT_EQ(Random::GetState(), before);
  Frames(1);
  // The positions must match exactly, so the choice of coin places has to be repeatable for a
  // level without touching the shared stream.
  EXPECT_EQ(CoinPositions(), first);
  for (Transform* t : lc().board.coinParent->transform().children()) EXPECT_TRUE(t->gameObject().activeSelf());
}

TEST_F(GridBuilder, RebuildClearsThePreviousBoardAndPile) {
  Picture("NORMAL", "1", {"RR", ".."});
  BuildScene();
  Frames(1);
  // Stands for a cube left in the pile from earlier play; the rebuild has to remove it as well.
  scene().CreateObject("cube", &lc().board.GeneratedCubeParent->transform());
  lc().CreateLevel(1);
  Frames(1);
  // Pending objects are counted here on purpose: the numbers hold only if the old board is really
  // gone and not just marked as destroyed.
  EXPECT_EQ(ChildCount(lc().board.emptyCubeParent, true), 2);
  EXPECT_EQ(ChildCount(lc().board.solidCubeParent, true), 3);  // two cells and the row's collider
  EXPECT_EQ(ChildCount(lc().board.GeneratedCubeParent, true), 0);
  // Two holes and two solid cells; the collider of the row is not in this list.
  EXPECT_EQ(lc().board.childObj.size(), 4u);
  EXPECT_EQ(lc().board.requireCounter, 2);
  EXPECT_EQ(Level_Creator::emptyCount, 2);
}

TEST_F(GridBuilder, FewSpawnPointsPlaceAsManyCoinsAsThereArePoints) {
  Picture("NORMAL", "1", {"R"});
  BuildScene();
  Frames(1);
  // Three points are fewer than the six coins a board gets at the least elsewhere in these tests,
  // so the count is cut down and a message is logged.
  lc().board.coinSpwanTranforms.resize(3);
  lc().CreateLevel(1);
  Frames(1);
  EXPECT_EQ(CoinPositions().size(), 3u);
  EXPECT_TRUE(Log::Contains("Only 3 coin spawn points"));
}

TEST_F(GridBuilder, UnreadablePictureBuildsTheFirstLevelInstead) {
  Picture("NORMAL", "1", {"RR"});
  Picture("NORMAL", "2", {"R"});
  BuildScene();
  // Overwritten after the catalogue was built, so the picture is still listed but can no longer be
  // decoded.
  std::ofstream(assets.path() / "Resources/NORMAL/2.png") << "not a picture";
  Frames(1);
  lc().CreateLevel(2);
  EXPECT_TRUE(Log::Contains("Resources/NORMAL/2.png could not be loaded"));
  // Picture 1 has two holes and picture 2 only one, so the count tells which of them was built.
  EXPECT_EQ(lc().board.requireCounter, 2);

  // Nothing readable at all: a one-hole board rather than an unwinnable empty one.
  lc().catalogue.finalPathList.clear();
  lc().catalogue.levelList.clear();
  lc().Load_Level_From_Image(1);
  EXPECT_EQ(lc().board.levelWidth, 1);
  EXPECT_EQ(lc().board.currentLevelMap[0][0], '1');
}

TEST_F(GridBuilder, BoundaryWallsFrameTheBoard) {
  Picture("NORMAL", "1", {"R"});
  BuildScene();
  boundary& b = *lc().board.boundyRef;
  // Ten by six cells of 0.5 cover 5 by 3 units, so the walls are centred at 2.5 to the sides and
  // 1.5 above and below. The side walls are 3 long; the top wall is 7, the width of 5 plus one
  // unit at each end to close the corners.
  b.ApplyBoundary(10, 6, 0.5f);
  EXPECT_EQ(b.transform().localScale(), Vector3(1, 0.5f, 1));
  EXPECT_EQ(b.leftObj->transform().localScale(), Vector3(1, 1, 3));
  EXPECT_EQ(b.leftObj->transform().localPosition(), Vector3(-2.5f, 0, 0));
  EXPECT_EQ(b.rightObj->transform().localPosition(), Vector3(2.5f, 0, 0));
  EXPECT_EQ(b.topObj->transform().localScale(), Vector3(7, 1, 1));
  EXPECT_EQ(b.topObj->transform().localPosition(), Vector3(0, 0, 1.5f));
  EXPECT_EQ(b.bottomObj->transform().localPosition(), Vector3(0, 0, -1.5f));
  EXPECT_EQ(b.grid_width, 10);
  EXPECT_EQ(b.cubeScale, 0.5f);
}

TEST_F(GridBuilder, EachRunOfSolidCellsStandsOnOneCollider) {
  Picture("NORMAL", "1", {"..R...", "R....R"});
  BuildScene();
  Frames(1);
  std::vector<std::pair<float, float>> runs;  // (x, length) per row-0 run
  for (Transform* t : lc().board.solidCubeParent->transform().children()) {
    auto* box = t->gameObject().GetComponent<BoxCollider>();
    if (!box || t->gameObject().isDestroyed()) continue;
    EXPECT_EQ(t->gameObject().GetComponent<Cell>(), nullptr);
    // The two rows lie at z=-0.5 and 0.5, so a negative z selects row 0.
    if (t->localPosition().z < 0) runs.push_back({t->localPosition().x, box->size().x});
  }
  std::sort(runs.begin(), runs.end());
  // Row 0 is "R....R": one run of four cells from column 1 to 4.
  ASSERT_EQ(runs.size(), 1u);
  // Columns 1 to 4 of six have their centres at x=-1.5 to 1.5. The run is centred on 0 and is 3
  // long from first to last centre, plus half a cube at each end.
  EXPECT_FLOAT_EQ(runs[0].first, 0.0f);
  EXPECT_FLOAT_EQ(runs[0].second, 3 + lc().board.solidCubeScale);
}

// Stands in for a loose cube: records what its trigger contacts are.
class TouchRecorder : public Component {
 public:
  // Puts the tag first, so that a test can recognise a hole by the prefix whatever the object is
  // called.
  void OnTriggerEnter(GameObject& other) override { touched.push_back(other.tag + ":" + other.name); }
  std::vector<std::string> touched;
};

TEST_F(GridBuilder, CubesRestOnSolidCellsAndDropIntoHoleTriggers) {
  Picture("NORMAL", "1", {"...", ".R.", "..."});
  BuildScene();
  Frames(1);
  // Makes a loose cube of size 0.9, slightly smaller than a cell, so that it has room to drop into
  // a hole.
  auto dropCube = [&](Vector3 at) -> GameObject& {
    GameObject& cube = scene().CreateObject("cube");
    cube.transform().SetPosition(at);
    cube.transform().SetLocalScale(Vector3::one() * 0.9f);
    cube.AddComponent<BoxCollider>();
    cube.AddComponent<Rigidbody>();
    cube.AddComponent<TouchRecorder>();
    return cube;
  };
  const Vector3 hole = lc().board.emptyCubeList.at(0)->transform().position();
  GameObject& overHole = dropCube({hole.x, 2, hole.z});
  // This is the corner cell in row 0, column 0, which is solid in the picture.
  GameObject& overSolid = dropCube({-1, 2, -1});
  Advance(1.5);
  const auto& touched = overHole.GetComponent<TouchRecorder>()->touched;
  ASSERT_FALSE(touched.empty());
  // Searching backwards from position 0 can only match at the start, so this is a prefix test.
  EXPECT_EQ(touched.front().rfind("EmptyCube:", 0), 0u) << touched.front();
  EXPECT_TRUE(overSolid.GetComponent<TouchRecorder>()->touched.empty());
  // The resting centre is the top of the collider at 0.505 plus half the cube, 0.45, which makes
  // 0.955.
  EXPECT_NEAR(overSolid.transform().position().y, 0.505f + 0.45f, 0.05f);
}

TEST_F(GridBuilder, FloorGridHasOneSquarePerCell) {
  Picture("NORMAL", "1", {"R..", "...", "..."});
  BuildScene();
  Frames(1);
  // The size of the board goes into both the parent's scale and the texture's tiling, so one
  // repeat of the texture covers one cell.
  EXPECT_EQ(lc().board.baseGrid_Square->transform().parent()->localScale(), Vector3(3, 1, 3));
  EXPECT_EQ(lc().board.floorTile_Mat->mainTextureScale(), Vector2(3, 3));
  EXPECT_FALSE(lc().board.baseOverlay->activeSelf());
  // Made opaque white first, so that the alpha of 0 below must come from the rebuild and cannot be
  // left from before.
  lc().board.overlay_Mat->SetColor("_Color", Color::white());
  lc().CreateLevel(1);
  Frames(2);
  EXPECT_EQ(lc().board.overlay_Mat->color().a, 0.0f);
}
}  // namespace
