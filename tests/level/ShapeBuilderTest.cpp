/*
 * Checks where a pile of loose cubes is placed, shape by shape, and which shapes can hold a given
 * number of cubes. Most tests go through Build, which hands ChooseShape two zeroed vectors to fill
 * and then reads positions, rotations and the static ShapeBuilder::shapetype, which tells the
 * shape really used. Available asks for the capacity rules alone, without placing anything.
 * Expected places are worked out by hand from the cube scale, the 1.2 spacing and kOrigin. The
 * last two tests leave the pile aside and lay out scene objects with BuildShape and HollowSquare.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "level/HollowSquare.h"
#include "level/ShapeBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "support/HeadlessFixture.h"

namespace {
using Shape = ShapeBuilder::_SHAPETYPE;
// Off centre in z only, so an expected z that carries -9 shows that the origin was added.
constexpr Vector3 kOrigin{0, 0, -9};

// The scene owns the builder; the fixture keeps a plain pointer to it, good for one test.
class ShapeBuilding : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    builder = &scene().CreateObject("ShapeBuilder").AddComponent<ShapeBuilder>();
    Frames(1);
  }
  // The pile of `n` cubes in `shape` at scale `s`.
  void Build(Shape shape, int n, float s = 1) {
    // The vectors' size tells ChooseShape how many cubes to place, and zeroing them keeps an
    // earlier build's values out of the result.
    positions.assign(static_cast<size_t>(n), Vector3{});
    rotations.assign(static_cast<size_t>(n), Vector3{});
    builder->ChooseShape(shape, positions, rotations, s, kOrigin);
  }
  std::vector<Shape> Available(int n) {
    // ChooseShape is not run here, so the count the capacity rules read is set by hand. The list
    // is emptied first so that it answers for this count only.
    builder->currentTotalCubes = n;
    builder->avilalbeShapes.clear();
    builder->GetAvaialbleShapes({Shape::CIRCLE, Shape::RECTANGLE, Shape::PYRAMID});
    return builder->avilalbeShapes;
  }
  // Averages x over the half-open range from..to, which must not be empty. Over full rings the
  // offsets around the circle cancel out, leaving the centre.
  static float MeanX(const std::vector<Vector3>& p, size_t from, size_t to) {
    float sum = 0;
    for (size_t i = from; i < to; ++i) sum += p[i].x;
    return sum / static_cast<float>(to - from);
  }

  ShapeBuilder* builder = nullptr;
  std::vector<Vector3> positions, rotations;
};

TEST_F(ShapeBuilding, CapacityRulesDecideTheShapesThatHoldAPile) {
  // The counts sit on both sides of each limit: the circle holds up to 540, the rectangle up to
  // 648, and the pyramid is offered from 701. From 649 to 700 nothing is offered, and the lists
  // are compared in order.
  const struct {
    int cubes;
    std::vector<Shape> shapes;
  } cases[] = {
      {1, {Shape::CIRCLE, Shape::RECTANGLE}},
      {300, {Shape::CIRCLE, Shape::RECTANGLE}},
      {540, {Shape::CIRCLE, Shape::RECTANGLE}},
      {541, {Shape::RECTANGLE}},
      {600, {Shape::RECTANGLE}},
      {648, {Shape::RECTANGLE}},
      {649, {}},
      {680, {}},
      {700, {}},
      {701, {Shape::PYRAMID}},
      {817, {Shape::PYRAMID}},
  };
  for (const auto& c : cases) EXPECT_EQ(Available(c.cubes), c.shapes) << c.cubes << " cubes";
  Log::Clear();
  Available(600);
  // The pile's count and the rectangle's capacity of 648, as the log line joins them.
  EXPECT_TRUE(Log::Contains("600 total cubes648"));
}

TEST_F(ShapeBuilding, PyramidCapacities) {
  // A pyramid of height h has h − 1 square layers with sides 2, 4, 6 and so on, so heights 0 and 1
  // hold nothing. Height 4 holds 4 + 16 + 36 = 56.
  const int expected[] = {0, 0, 4, 20, 56, 120, 220, 364, 560, 816, 1140, 1540, 2024, 2600, 3276};
  for (int h = 0; h <= 14; ++h) EXPECT_EQ(ShapeBuilder::GetTotalPyramidCubes(h), expected[h]) << "height " << h;
}

TEST_F(ShapeBuilding, ThreeHundredCubesStandInTwoCylindersFiveApart) {
  Build(Shape::CIRCLE, 300);
  EXPECT_EQ(ShapeBuilder::shapetype, Shape::CIRCLE);
  // Ten full rings each: the ring centres are the cylinder centres.
  EXPECT_NEAR(MeanX(positions, 0, 150), -2.5f, 1e-4f);
  EXPECT_NEAR(MeanX(positions, 150, 300), 2.5f, 1e-4f);
  // First cube of a cylinder: angle 0, on the ring's near side; odd floors turn half a step.
  EXPECT_NEAR(positions[0].x, -2.5f, 1e-5f);
  EXPECT_NEAR(positions[0].y, 0.5f, 1e-5f);
  EXPECT_NEAR(positions[0].z, -9 + 1.2f, 1e-5f);
  // Fifteen cubes to a ring stand 360 / 15 = 24 degrees apart. Cube 15 opens the second ring,
  // turned by half of that, 12 degrees.
  EXPECT_EQ(rotations[1], (Vector3{0, 24, 0}));
  EXPECT_NEAR(rotations[15].y, 12, 1e-4f);
  EXPECT_NEAR(positions[15].y, 1.5f, 1e-5f);
  // The last cube of the second cylinder is on its tenth ring, nine cubes above the first.
  EXPECT_NEAR(positions[299].y, 0.5f + 9, 1e-5f);
}

TEST_F(ShapeBuilding, RectangleWidthGrowsWithThePile) {
  const struct {
    int cubes;
    float xWidth;
    int perFloor;  // side walls 2 × ⌊4 / 1.2⌋, end walls 2 × ⌊2 xWidth / 1.2⌋
  } cases[] = {{300, 3, 6 + 10}, {400, 4, 6 + 12}, {600, 7, 6 + 22}};
  for (const auto& c : cases) {
    Build(Shape::RECTANGLE, c.cubes);
    float maxX = 0;
    for (const Vector3& p : positions) maxX = std::max(maxX, std::fabs(p.x));
    // Taken over the whole pile and both signs of x, so no cube may stand outside the walls.
    EXPECT_FLOAT_EQ(maxX, c.xWidth) << c.cubes;
    // Floor 0 sits half a cube up and shifts back a quarter; floor 1 forward.
    EXPECT_FLOAT_EQ(positions[0].y, 0.5f);
    EXPECT_FLOAT_EQ(positions[0].x, -c.xWidth);
    EXPECT_FLOAT_EQ(positions[0].z, -9 - 2.5f - 0.25f);
    // Index perFloor is the first cube of floor 1. For 300 cubes that is 6 + 10 = 16, where y has
    // risen by one cube and z has moved from -11.75 to -11.25.
    EXPECT_FLOAT_EQ(positions[static_cast<size_t>(c.perFloor)].y, 1.5f) << c.cubes;
    EXPECT_FLOAT_EQ(positions[static_cast<size_t>(c.perFloor)].z, -9 - 2.5f + 0.25f) << c.cubes;
    EXPECT_TRUE(std::all_of(rotations.begin(), rotations.end(), [](Vector3 r) { return r == Vector3{}; }));
  }
}

TEST_F(ShapeBuilding, PilesWithoutAFittingShapeBecomePyramids) {
  // Neighbours in a layer are a step of 0.6 apart, but layers rise by the bare cube scale of 0.5.
  const float s = 0.5f, step = s * 1.2f;
  Build(Shape::RANDOM, 680, s);
  EXPECT_EQ(ShapeBuilder::shapetype, Shape::PYRAMID);
  // Height 9 (816 places) filled from the bottom: 256 + 196 + 144 and 84 of the fourth
  // layer's 100. The bottom layer is 16 × 16, its first cube at the far corner.
  std::set<float> layers;
  for (const Vector3& p : positions) layers.insert(p.y);
  // Comparing floats exactly works here because multiples of 0.5 have no rounding error.
  EXPECT_EQ(layers, (std::set<float>{0, s, 2 * s, 3 * s}));
  // 16 × 0.6 − 8.5 × 0.6 = 4.5; the layer's last cube, at index 255, mirrors it at -4.5.
  EXPECT_FLOAT_EQ(positions[0].x, 16 * step - 8.5f * step);
  EXPECT_FLOAT_EQ(positions[0].z, 16 * step - 8.5f * step - 9);
  EXPECT_FLOAT_EQ(positions[255].x, 1 * step - 8.5f * step);
  EXPECT_FLOAT_EQ(positions[256].y, s);

  // One more than the pyramid holds stands alone on its top.
  Build(Shape::RANDOM, 817, s);
  EXPECT_EQ(positions[816], (Vector3{0, 8 * step, 0}));
  EXPECT_NE(positions[815], (Vector3{0, 8 * step, 0}));
}

// The height is the lowest from 6 to 14 that holds all but one cube, else 5; what the pyramid
// cannot hold stands in a column on its top.
TEST_F(ShapeBuilding, PyramidHeightAndColumnFollowThePileSize) {
  const float s = 0.5f, step = s * 1.2f;
  const struct {
    int cubes, height;
  } cases[] = {{40, 6}, {680, 9}, {817, 9}, {3276, 14}, {3277, 14}, {3278, 5}, {3400, 5}};
  // With 680 cubes, height 8 holds 560 and is too low for 679, so 9 is taken. 3277 still fits
  // height 14 with one cube over, while 3278 drops to height 5, which holds 120 and leaves 3158
  // for the column.
  for (const auto& c : cases) {
    Build(Shape::PYRAMID, c.cubes, s);
    const int held = std::min(c.cubes, ShapeBuilder::GetTotalPyramidCubes(c.height));
    // The column starts at (H − 1) steps and rises by s per cube, so height 5 starts it at 4 × 0.6
    // = 2.4.
    const float top = static_cast<float>(c.height - 1) * step;
    // The bottom layer's first cube marks the height: 2(H − 1) steps in, less (H − 0.5) steps.
    EXPECT_FLOAT_EQ(positions[0].x, (static_cast<float>(c.height) - 1.5f) * step) << c.cubes;
    EXPECT_LT(positions[static_cast<size_t>(held - 1)].y, top) << c.cubes;
    for (int i = held; i < c.cubes; ++i) {
      const Vector3& p = positions[static_cast<size_t>(i)];
      // The tolerance leaves room for float rounding in columns over a thousand units high. ASSERT
      // stops at the first misplaced cube instead of reporting thousands.
      ASSERT_TRUE(p.x == 0 && p.z == 0 && std::abs(p.y - (top + static_cast<float>(i - held) * s)) < 1e-3f)
          << c.cubes << " cubes, cube " << i;
    }
  }
}

TEST_F(ShapeBuilding, TheSameSeedGivesTheSameShapeAndPositions) {
  std::vector<Shape> shapes;
  std::vector<std::vector<Vector3>> piles;
  for (int run = 0; run < 2; ++run)
    for (int seed = 1; seed <= 6; ++seed) {
      // Reseeded before each build, so a pile depends on its own seed and not on the draws of the
      // builds before it.
      Random::InitState(seed);
      Build(Shape::RANDOM, 300);
      shapes.push_back(ShapeBuilder::shapetype);
      piles.push_back(positions);
    }
  for (size_t i = 0; i < 6; ++i) {
    // Six seeds per run put the second run's result for a seed six places after the first.
    EXPECT_EQ(shapes[i], shapes[i + 6]);
    EXPECT_EQ(piles[i], piles[i + 6]);
  }
  // Both shapes that hold 300 cubes are drawn for some level.
  EXPECT_NE(std::count(shapes.begin(), shapes.end(), Shape::CIRCLE), 0);
  EXPECT_NE(std::count(shapes.begin(), shapes.end(), Shape::RECTANGLE), 0);
}

TEST_F(ShapeBuilding, ImageShapeStacksThePatternOrFallsBackWhenItIsMissing) {
  builder->TEST_IMAGE_NUMBER = 1;
  builder->FLOOR_OFFSET = 0.5f;
  Build(Shape::IMAGES, 30);
  ASSERT_EQ(ShapeBuilder::shapetype, Shape::IMAGES);
  int perFloor = 0;
  for (const auto& row : builder->currentLevelMap)
    perFloor += static_cast<int>(std::count(row.begin(), row.end(), '1'));
  ASSERT_GT(perFloor, 0);
  // Thirty cubes must spill onto a second floor, or the checks at index perFloor below would have
  // no such cube to read.
  ASSERT_LT(perFloor, 30);
  EXPECT_FLOAT_EQ(positions[0].y, 0);
  EXPECT_FLOAT_EQ(positions[static_cast<size_t>(perFloor)].y, 1);
  // FLOOR_OFFSET shifts the second floor sideways by 0.5, while y rises by a whole cube.
  EXPECT_FLOAT_EQ(positions[static_cast<size_t>(perFloor)].x, positions[0].x + 0.5f);

  Log::Clear();
  builder->TEST_IMAGE_NUMBER = 999;
  Build(Shape::IMAGES, 10);
  EXPECT_TRUE(Log::Contains("SourcePatterns/Image999.png could not be loaded"));
  // shapetype was IMAGES after the build above, so PYRAMID here shows that the fallback also
  // records the shape it used.
  EXPECT_EQ(ShapeBuilder::shapetype, Shape::PYRAMID);
}

TEST_F(ShapeBuilding, RingLayoutReplacesItsCopies) {
  GameObject& ring = scene().CreateObject("Ring");
  builder->ringTemplate = &ring;
  builder->shapeCountPerFloor = 4;
  builder->FloorCount = 2;
  builder->radius = 2;
  builder->BuildShape();
  builder->BuildShape();
  // Two builds of 4 × 2 copies leave 8, not 16. No frame runs in between, so the old copies must
  // have left the parent by the time BuildShape returns.
  ASSERT_EQ(builder->transform().childCount(), 8);
  const Transform& second = builder->transform().GetChild(1);
  EXPECT_EQ(second.gameObject().name, "1");
  // Angles start at +z and go towards +x: the second of four copies is at 90 degrees, so x is the
  // radius and z is 0.
  EXPECT_NEAR(second.localPosition().x, 2, 1e-5f);
  EXPECT_NEAR(second.localPosition().z, 0, 1e-5f);
  const Transform& oddFloor = builder->transform().GetChild(4);
  EXPECT_NEAR(oddFloor.localPosition().y, 1, 1e-5f);
  // Half of the 90 degree spacing, as on the odd floors of the cylinders.
  EXPECT_NEAR(oddFloor.localEulerAngles().y, 45, 1e-3f);
}

TEST_F(ShapeBuilding, HollowSquareLaysOutItsFrame) {
  GameObject& frame = scene().CreateObject("Frame");
  HollowSquare& square = frame.AddComponent<HollowSquare>();
  GameObject* pieces[8];
  // Bound by reference, so the loop fills the array's own slots.
  for (auto*& p : pieces) p = &scene().CreateObject("Piece", &frame.transform());
  square.LeftBar = pieces[0];
  square.TopBar = pieces[2];
  square.TopLeftArch = pieces[4];
  square.Thickness_Height = 0.5f;
  square.GenerateShape();
  EXPECT_EQ(pieces[0]->transform().localPosition(), (Vector3{-4, 0, 0}));
  EXPECT_EQ(pieces[0]->transform().localScale(), (Vector3{1, 0.5f, 7}));
  EXPECT_EQ(pieces[2]->transform().localPosition(), (Vector3{0, 0, 6}));
  EXPECT_EQ(pieces[2]->transform().localScale(), (Vector3{1, 0.5f, 3}));
  EXPECT_EQ(pieces[4]->transform().localPosition(), (Vector3{-3, 0, 5}));
  // Thickness_Height goes into the y scale of the bars but into the z scale of the arch.
  EXPECT_EQ(pieces[4]->transform().localScale(), (Vector3{1, 1, 0.5f}));
  EXPECT_EQ(square.positions[HollowSquare::BOTTOM_RIGHT], (Vector3{3, 0, -5}));
}
}  // namespace
