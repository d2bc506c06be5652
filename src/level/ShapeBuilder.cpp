/*
 * Computes where each loose cube of a pile stands, writing into arrays whose length is the number
 * of cubes. ChooseShape is the entry: it stores that number in currentTotalCubes, settles the
 * shape and hands the arrays to one builder. The private builders turn the cube count into
 * dimensions, and the public ones below them fill the entries floor by floor until the array or
 * their floor limit ends. shapetype finishes as the shape really built, including after a random
 * draw or a failed pattern image. BuildShape stands apart and creates real objects in rings.
 */
#include "level/ShapeBuilder.h"

#include <algorithm>
#include <cmath>

#include "level/Level_Creator.h"
#include "level/PictureMap.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"

namespace {
// The angles are kept in degrees for the Euler rotations, while std::sin and std::cos take
// radians.
constexpr float kDeg2Rad = 3.14159265358979f / 180.0f;
// Cylinders of one pile stand this far apart along x.
constexpr float kCylinderSpacing = 5;
// The rectangle tower: its depth, placement factor and floor limit.
constexpr int32_t kRectangleDepth = 2;
// Cubes along a wall are 1.2 cube sizes apart from centre to centre.
constexpr float kRectanglePlacement = 1.2f;
// Ends the floor loop even when a floor has room for no cube; entries beyond the limit keep the
// values they came with.
constexpr int kRectangleFloors = 60;
constexpr int kCylinderFloors = 200;
// Pyramid heights searched, lowest first.
constexpr int32_t kPyramidLowest = 6, kPyramidHighest = 14, kPyramidDefault = 5;

size_t Size(int32_t v) { return static_cast<size_t>(v); }
}  // namespace

void ShapeBuilder::Awake() {
  shapetype = _SHAPETYPE::RANDOM;  // a new scene starts without the last one's shape
  EXPOSE(CIRCLE_MAX_FLOOR);
  EXPOSE(CIRCLE_CUBES_PER_FLOOR);
  EXPOSE(CIRCLE_MAX_CIRCLES);
  EXPOSE(CIRCLE_MAX_RADIUS);
  EXPOSE(PYRAMID_MAX_HEIGHT);
  EXPOSE(PYRAMID_PLACMENT_OFFSET);
  EXPOSE(RECTANGLE_MAX_FLOOR);
  EXPOSE(RECTANGLE_MAX_WIDTH);
  EXPOSE(RECTANGLE_MAX_HEIGHT);
  EXPOSE(IMAGE_OFFSET);
  EXPOSE(FLOOR_OFFSET);
  EXPOSE(TEST_IMAGE_NUMBER);
  EXPOSE(currentTotalCubes);
  EXPOSE(shapeCountPerFloor);
  EXPOSE(radius);
  EXPOSE(FloorCount);
  EXPOSE(HeightDifference);
  EXPOSE(angleOffset);
  EXPOSE(levelWidth);
  EXPOSE(levelHeight);
  EXPOSE_ENUM(shapetype, ShapeNames());
  FieldRegistry::Add(
      "ShapeBuilder.avilalbeShapes", serial(),
      [this] {
        FieldValue::List out;
        // The enum value is used as an index, so the name list must stay in the enum's order.
        for (_SHAPETYPE s : avilalbeShapes) out.emplace_back(ShapeNames()[static_cast<size_t>(s)]);
        return FieldValue(out);
      },
      [](const FieldValue&) { return std::string("read only"); });
}

void ShapeBuilder::ChooseShape(_SHAPETYPE p_shapetype, std::vector<Vector3>& positions, std::vector<Vector3>& rotations,
                               float cubeScale, Vector3 parentPosition) {
  const Level_Creator* lc = Level_Creator::instance;
  // While videos are recorded the argument is ignored and the shape already held is kept. A held
  // RANDOM is drawn once below and then stays the drawn shape for later calls.
  if (!(lc && lc->isVideoRecordMode)) shapetype = p_shapetype;
  currentTotalCubes = static_cast<int32_t>(positions.size());
  avilalbeShapes.clear();
  if (shapetype == _SHAPETYPE::RANDOM) {
    // IMAGES is not a candidate, so a random draw never gives it; it has to be asked for.
    GetAvaialbleShapes({_SHAPETYPE::CIRCLE, _SHAPETYPE::RECTANGLE, _SHAPETYPE::PYRAMID});
    // The list can be empty: with the default values cylinders take up to 540 cubes and the
    // rectangle up to 648, while the pyramid needs more than 700, so 680 cubes fit none and fall
    // back to the pyramid. The draw indexes the list directly, so its upper bound has to be
    // exclusive.
    shapetype = avilalbeShapes.empty()
                    ? _SHAPETYPE::PYRAMID
                    : avilalbeShapes[Size(Random::Range(0, static_cast<int32_t>(avilalbeShapes.size())))];
  }
  // Only the cylinder builder is given the rotations; the other shapes leave them as the caller
  // passed them. NONE reaches the default branch and changes neither array.
  switch (shapetype) {
    case _SHAPETYPE::CIRCLE:
      BuildCylinders(positions, rotations, cubeScale, parentPosition);
      break;
    case _SHAPETYPE::RECTANGLE:
      BuildRectangle(positions, cubeScale, parentPosition);
      break;
    case _SHAPETYPE::PYRAMID:
      BuildPyramid(positions, cubeScale, parentPosition);
      break;
    case _SHAPETYPE::IMAGES:
      BuildImage(positions, cubeScale, parentPosition);
      break;
    default:
      break;
  }
}

// Appends without clearing, so the caller empties avilalbeShapes first. The order of the
// candidates matters, because the random draw picks by index.
void ShapeBuilder::GetAvaialbleShapes(const std::vector<_SHAPETYPE>& candidates) {
  const int32_t n = currentTotalCubes;
  for (_SHAPETYPE s : candidates) {
    bool fits = false;
    if (s == _SHAPETYPE::CIRCLE) {
      fits = n <= CIRCLE_MAX_CIRCLES * CIRCLE_MAX_FLOOR * CIRCLE_CUBES_PER_FLOOR;
    } else if (s == _SHAPETYPE::PYRAMID) {
      // A lower bound, not a capacity: the pyramid builder puts any surplus in a column, so size
      // alone never rules it out.
      fits = n > kPyramidMinimum;
    } else if (s == _SHAPETYPE::RECTANGLE) {
      // With the default values this is 4 * 18 * (6 + 3) = 648.
      const int32_t capacity = 4 * RECTANGLE_MAX_FLOOR * (RECTANGLE_MAX_WIDTH + RECTANGLE_MAX_HEIGHT);
      Log::Info(std::to_string(n) + " total cubes" + std::to_string(capacity));
      fits = n <= capacity;
    }
    if (fits) avilalbeShapes.push_back(s);
  }
}

// Matches the square floors of BuildCubePyramid, whose sides are even: height 6 gives 4 * (1 + 4 +
// 9 + 16 + 25) = 220, the same as 100 + 64 + 36 + 16 + 4. A change to either must be made in both.
int32_t ShapeBuilder::GetTotalPyramidCubes(int32_t Height) {
  int32_t total = 0;
  for (int32_t i = 1; i < Height; ++i) total += i * i;
  return 4 * total;
}

// --- cylinders -------------------------------------------------------------------------

void ShapeBuilder::BuildCylinders(std::vector<Vector3>& positions, std::vector<Vector3>& rotations, float cubeScale,
                                  Vector3 parentPosition) {
  const int32_t n = currentTotalCubes;
  const int32_t perCylinder = CIRCLE_MAX_FLOOR * CIRCLE_CUBES_PER_FLOOR;
  // Guards the divisions below; the arrays stay untouched.
  if (perCylinder <= 0 || n <= 0) return;
  // Rounds up, so a started cylinder counts as a whole one: 301 cubes at 270 per cylinder give 570
  // / 270 = 2.
  const int32_t k = (n + perCylinder - 1) / perCylinder;
  size_t out = 0;
  for (int32_t i = 0; i < k; ++i) {
    // Shares the cubes evenly and gives the last cylinder the remainder: 301 cubes in two
    // cylinders become 150 and 151.
    const int32_t count = n / k + (i == k - 1 ? n % k : 0);
    // The centres are spread evenly about x = 0: one cylinder stands at 0, two stand at -2.5 and
    // 2.5.
    const Vector3 centre{kCylinderSpacing * static_cast<float>(i) - kCylinderSpacing * static_cast<float>(k - 1) / 2,
                         cubeScale * 0.5f, parentPosition.z};
    // The cylinder builder starts at index 0 and stops at the array's end, so each cylinder gets
    // scratch arrays of exactly its share, copied behind the earlier ones at `out`. The caller's
    // rotations must be as long as its positions.
    std::vector<Vector3> p(Size(count)), r(Size(count));
    BuildCubePillarCylinder(p, r, CIRCLE_MAX_RADIUS, CIRCLE_CUBES_PER_FLOOR, cubeScale, centre);
    std::copy(p.begin(), p.end(), positions.begin() + static_cast<std::ptrdiff_t>(out));
    std::copy(r.begin(), r.end(), rotations.begin() + static_cast<std::ptrdiff_t>(out));
    out += p.size();
  }
}

void ShapeBuilder::BuildCubePillarCylinder(std::vector<Vector3>& positions, std::vector<Vector3>& rotations,
                                           float ringRadius, int32_t perRing, float ringHeight, Vector3 centre) {
  if (perRing <= 0) return;
  const size_t total = std::min(positions.size(), rotations.size());
  size_t i = 0;
  for (int f = 0; f < kCylinderFloors && i < total; ++f) {
    // Odd rings are turned by half the spacing so that cubes sit over the gaps of the ring below:
    // 15 per ring are 24 degrees apart and shift by 12.
    angleOffset = f % 2 == 1 ? 360.0f / (2.0f * static_cast<float>(perRing)) : 0;
    for (int32_t j = 0; j < perRing && i < total; ++j, ++i) {
      const float theta = static_cast<float>(j) * 360.0f / static_cast<float>(perRing) + angleOffset;
      const float y = static_cast<float>(f) * ringHeight;
      positions[i] =
          centre + Vector3{std::sin(theta * kDeg2Rad) * ringRadius, y, std::cos(theta * kDeg2Rad) * ringRadius};
      // The same angle places the cube and turns it about y, so it faces outward from the axis.
      rotations[i] = {0, theta, 0};
    }
  }
}

// --- rectangle -------------------------------------------------------------------------

void ShapeBuilder::BuildRectangle(std::vector<Vector3>& positions, float cubeScale, Vector3 parentPosition) {
  // Takes the first w whose estimated capacity holds the pile, then uses a width of w + 1. With 18
  // floors, 400 cubes fail w = 2 (360) and pass w = 3 (432), giving width 4. If no w is enough the
  // width stays 3.
  int32_t xWidth = 3;
  for (int32_t w = 2; w <= 6; ++w) {
    if (currentTotalCubes <= RECTANGLE_MAX_FLOOR * (4 * w + 12)) {
      xWidth = w + 1;
      break;
    }
  }
  BuildCubeRectangle(positions, xWidth, kRectangleDepth, cubeScale, kRectanglePlacement, parentPosition);
}

void ShapeBuilder::BuildCubeRectangle(std::vector<Vector3>& positions, int32_t xWidth, int32_t yWidth, float cubeScale,
                                      float placementOffset, Vector3 parentPosition) {
  const float s = cubeScale;
  const float a = s * placementOffset;
  if (a <= 0) return;
  // The widths are half extents: the walls stand at plus and minus xWidth, so a side is 2 * xWidth
  // long and holds as many cubes as whole steps of `a` fit. yWidth is measured along z, not
  // upward.
  const int nx = static_cast<int>(std::floor(2.0f * static_cast<float>(xWidth) / a));
  const int nz = static_cast<int>(std::floor(2.0f * static_cast<float>(yWidth) / a));
  const float x = static_cast<float>(xWidth), z = static_cast<float>(yWidth);
  size_t i = 0;
  const size_t total = positions.size();
  for (int e = 0; e < kRectangleFloors && i < total; ++e) {
    // Floors shift a quarter cube one way and then the other, so neighbouring floors are half a
    // cube apart, like bricks.
    const float f = (e % 2 == 1 ? 0.25f : -0.25f) * s;
    const float y = static_cast<float>(e) * s + 0.5f * s;
    // The parity of k picks one of two opposite walls and k / 2 the place along it, so both walls
    // grow together.
    for (int k = 0; k < 2 * nz && i < total; ++k, ++i)
      positions[i] =
          parentPosition +
          Vector3{k % 2 ? x : -x, y, a * static_cast<float>(k / 2) - static_cast<float>(nz + 2) * s * 0.5f + f};
    // Subtracting half of (nx - 1) steps centres the row: six cubes run from -2.5 to 2.5 steps
    // before the floor's shift.
    for (int k = 0; k < 2 * nx && i < total; ++k, ++i)
      positions[i] = parentPosition + Vector3{a * static_cast<float>(k / 2) - static_cast<float>(nx - 1) * a * 0.5f + f,
                                              y, k % 2 ? z : -z};
  }
}

// --- pyramid ---------------------------------------------------------------------------

void ShapeBuilder::BuildPyramid(std::vector<Vector3>& positions, float cubeScale, Vector3 parentPosition) {
  const int32_t n = currentTotalCubes;
  // More cubes than the tallest pyramid holds: a small one, the rest in a column on its top.
  int32_t height = kPyramidDefault;
  // Walks down from the tallest and keeps overwriting, so the lowest pyramid that fits wins. The
  // extra 1 is a single cube on the peak: 300 cubes exceed 221 for height 6 and fit 365 for height
  // 7.
  for (int32_t h = kPyramidHighest; h >= kPyramidLowest; --h)
    if (n <= GetTotalPyramidCubes(h) + 1) height = h;
  BuildCubePyramid(positions, height, cubeScale, PYRAMID_PLACMENT_OFFSET, parentPosition);
}

void ShapeBuilder::BuildCubePyramid(std::vector<Vector3>& positions, int32_t height, float cubeScale,
                                    float placementOffset, Vector3 parentPosition) {
  const float s = cubeScale;
  const float step = s * placementOffset;
  // Chosen so that, together with the inset, every floor is centred on the parent: at height 6 the
  // base runs from -4.5 to 4.5 steps and the next floor from -3.5 to 3.5.
  const float b = (static_cast<float>(height) - 0.5f) * step;
  const size_t total = positions.size();
  size_t i = 0;
  // Floors fill from the base upward, so a pile smaller than the pyramid lacks its top rather than
  // its base.
  for (int32_t k = 0; k <= height - 2 && i < total; ++k) {
    const int32_t side = 2 * (height - 1 - k);
    const float inset = static_cast<float>(k) * step;
    for (int32_t r = side; r >= 1 && i < total; --r)
      for (int32_t c = side; c >= 1 && i < total; --c, ++i)
        positions[i] = {inset + static_cast<float>(r) * step - b + parentPosition.x, static_cast<float>(k) * s,
                        inset + static_cast<float>(c) * step - b + parentPosition.z};
  }
  // What the pyramid cannot hold stands in a column on its top.
  for (float y = static_cast<float>(height - 1) * step; i < total; ++i, y += s) positions[i] = {0, y, 0};
}

// --- image -----------------------------------------------------------------------------

void ShapeBuilder::BuildImage(std::vector<Vector3>& positions, float cubeScale, Vector3 parentPosition) {
  // A pattern that reads but holds no '1' is rejected too, since it would leave every cube where
  // it was.
  if (Load_Level_From_Image(TEST_IMAGE_NUMBER)) {
    for (const auto& row : currentLevelMap)
      if (std::find(row.begin(), row.end(), '1') != row.end())
        return BuildFromImage(positions, cubeScale, parentPosition);
    Log::Warning("Pattern image " + std::to_string(TEST_IMAGE_NUMBER) + " has no cubes to place");
  }
  // Without a usable pattern the pile still stands: as a pyramid.
  Log::Warning("The pile is built as a pyramid instead");
  // Recorded so that shapetype names the pile that really stands.
  shapetype = _SHAPETYPE::PYRAMID;
  BuildPyramid(positions, cubeScale, parentPosition);
}

bool ShapeBuilder::Load_Level_From_Image(int32_t number) {
  // Pattern images are always read mirrored, and never lightened.
  const std::string path = Paths::assetsPath() + "/Resources/SourcePatterns/Image" + std::to_string(number) + ".png";
  return PictureMap::Read(path, "Pattern image", true, false, levelWidth, levelHeight, currentLevelMap,
                          currentColorMap);
}

void ShapeBuilder::BuildFromImage(std::vector<Vector3>& positions, float cubeScale, Vector3 parentPosition) {
  // Centres the pattern on the parent: a width of 5 gives 2, so the columns run from -2 to 2.
  const float halfW = static_cast<float>(levelWidth - 1) * 0.5f;
  const float halfH = static_cast<float>(levelHeight - 1) * 0.5f;
  const size_t total = positions.size();
  size_t i = 0;
  bool any = true;
  // Each turn stacks one more copy of the pattern, one cube higher: 50 cubes on a 20-cube pattern
  // make two full copies and half a third. `any` ends the loop when a copy places nothing, which
  // would otherwise repeat forever.
  for (int g = 0; i < total && any; ++g) {
    any = false;
    const float shift = g % 2 == 1 ? FLOOR_OFFSET : 0;
    for (int32_t j = 0; j < levelHeight && i < total; ++j)
      for (int32_t c = 0; c < levelWidth && i < total; ++c) {
        if (currentLevelMap[Size(j)][Size(c)] != '1') continue;
        any = true;
        positions[i++] = parentPosition + Vector3{IMAGE_OFFSET * (static_cast<float>(c) - halfW) * cubeScale + shift,
                                                  static_cast<float>(g) * cubeScale,
                                                  IMAGE_OFFSET * (static_cast<float>(j) - halfH) * cubeScale};
      }
  }
}

// --- ring layout for scene set-up ------------------------------------------------------

void ShapeBuilder::BuildShape() {
  Scene& sc = scene();
  // Loops over a copy of the child list, because destroying a child changes the list itself. The
  // old rings go even when the check below then builds nothing.
  for (Transform* child : std::vector<Transform*>(transform().children())) sc.DestroyImmediate(child->gameObject());
  if (!ringTemplate || shapeCountPerFloor <= 0) return;
  const float step = 360.0f / static_cast<float>(shapeCountPerFloor);
  int index = 0;
  for (int32_t floor = 0; floor < FloorCount; ++floor) {
    // With 24 per ring the step is 15 degrees and odd floors turn by 7.5.
    const float offset = floor % 2 == 1 ? 360.0f / (2.0f * static_cast<float>(shapeCountPerFloor)) : 0;
    // index runs on across floors, so names stay unique: with 24 per ring the second floor starts
    // at "24".
    for (int32_t j = 0; j < shapeCountPerFloor; ++j, ++index) {
      const float theta = static_cast<float>(j) * step + offset;
      GameObject& obj = sc.Instantiate(*ringTemplate, &transform());
      obj.name = std::to_string(index);
      obj.transform().SetLocalEulerAngles({0, theta, 0});
      obj.transform().SetLocalPosition({std::sin(theta * kDeg2Rad) * radius,
                                        HeightDifference * static_cast<float>(floor),
                                        std::cos(theta * kDeg2Rad) * radius});
      // Switched on explicitly, so the template itself may stay inactive.
      obj.SetActive(true);
    }
  }
}
