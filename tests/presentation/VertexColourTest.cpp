/*
 * Checks colours written per vertex: the block's face corners, a quad that fades over time, and a
 * backdrop made of two quads that share a middle colour. DoApply turns corner or gradient colours
 * into a vertex array, which the quad and the backdrop also copy to their meshes. Fades advance
 * once per frame and are stepped here at several frame rates. The orbit test at the end compares a
 * moving object with its ellipse.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Time.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "presentation/GradientVerts.h"
#include "presentation/QuadVertex.h"
#include "presentation/RoundPath.h"
#include "presentation/_3Color_Gradient.h"
#include "support/HeadlessFixture.h"

namespace {
// Gives each index its own red value, so a wrong corner shows up as a wrong colour.
Color Mark(int i) { return Color(i / 100.0f, 0, 0, 1); }

TEST(GradientVerts, BlockVerticesTakeTheirFaceCorners) {
  GradientVerts g;
  GradientVerts::Face* faces[] = {&g.top, &g.bottom, &g.left, &g.right, &g.front, &g.back};
  for (int f = 0; f < 6; ++f) {
    faces[f]->uppearLeft = Mark(f * 4 + 0);
    faces[f]->uppearRight = Mark(f * 4 + 1);
    faces[f]->downLeft = Mark(f * 4 + 2);
    faces[f]->downRight = Mark(f * 4 + 3);
  }
  g.DoApply();
  // Expected corner per vertex: face index * 4 + corner (UL 0, UR 1, DL 2, DR 3).
  const int expected[24] = {23, 22, 21, 20, 3, 2, 19, 18, 1, 0, 17, 16, 5, 6, 4, 7, 10, 9, 11, 8, 14, 13, 15, 12};
  ASSERT_EQ(g.vertexColors.size(), 24u);
  // Vertex 0, for instance, expects 23 = 5 * 4 + 3, the back face's downRight, and vertex 4
  // expects 3, the top face's downRight.
  for (int v = 0; v < 24; ++v) EXPECT_EQ(g.vertexColors[static_cast<size_t>(v)], Mark(expected[v])) << "vertex " << v;

  // Eight vertices do not fit the block's layout of 24, so all of them take the top face's
  // uppearLeft, which is Mark(0).
  g.vertexCount = 8;
  g.DoApply();
  EXPECT_EQ(g.vertexColors, std::vector<Color>(8, Mark(0)));
}

TEST(GradientVerts, CopyColorPaintsTheWholeBlockInTheTopLeftColour) {
  GradientVerts g;
  // The red corner is there to be overwritten: the copy changes the face fields as well as the
  // vertex array.
  g.back.downRight = Color::red();
  g.top.uppearLeft = Color::blue();
  g.DoCopyColor();
  EXPECT_EQ(g.vertexColors, std::vector<Color>(24, Color::blue()));
  EXPECT_EQ(g.back.downRight, Color::blue());
}

class QuadFade : public HeadlessFixture {
 protected:
  QuadVertex& Quad() {
    scene().BeginLoad();
    GameObject& obj = scene().CreateObject("quad");
    // The mesh filter goes on before QuadVertex, which needs a mesh to colour.
    obj.AddComponent<MeshFilter>(Mesh::CreateQuad());
    QuadVertex& q = obj.AddComponent<QuadVertex>();
    scene().EndLoad();
    return q;
  }
};

// n frames of 1/n s make one second: a 1 s fade ends on frame n exactly, at any frame rate.
TEST_F(QuadFade, CrossFadeEndsOnTheFrameItsTimeIsUpAndStops) {
  struct Case {
    int framesPerSecond;
    float duration;
    int frames;
  };
  for (const Case& c : {Case{60, 1, 60}, Case{25, 1, 25}, Case{144, 1, 144}, Case{60, 0.5f, 30}}) {
    SCOPED_TRACE(testing::Message() << c.framesPerSecond << " fps, " << c.duration << " s");
    EngineOptions options;
    // The step is 1 / 60, 1 / 25 or 1 / 144 s, none of which a binary number holds exactly. A
    // timer that simply added them up could fall just short of the end and take one frame too
    // many.
    options.frameStep = 1.0 / c.framesPerSecond;
    StartEngine(options);
    QuadVertex& q = Quad();
    q.ChangeColor(Color::black());
    q.TweenColor(Color::black(), Color::white(), c.duration);
    int frames = 0;
    // The cap turns a fade that never ends into a failed count instead of a hang.
    while (q.isTweenColor && frames < 1000) {
      const Color before = q.currentColor;
      Frames(1);
      ++frames;
      if (q.isTweenColor) {
        // Each frame before the last must brighten the quad, so a fade that stalls and then jumps
        // to white fails.
        EXPECT_GT(q.currentColor.r, before.r);
      }
    }
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(q.currentColor, Color::white());
    // The timer is progress and not seconds: it ends at 1 for the half-second fade too.
    EXPECT_EQ(q.timer_TweenColor, 1.0f);
    EXPECT_EQ(q.vertexColors, std::vector<Color>(4, Color::white()));
    EXPECT_EQ(q.msh->colors(), std::vector<Color>(4, Color::white()));
  }
}

TEST_F(QuadFade, ChangeColorStopsAFadeAndAlphaFadesKeepTheColour) {
  QuadVertex& q = Quad();
  q.ChangeColor(Color(0.2f, 0.4f, 0.6f, 1));
  // The arguments are the start alpha, the end alpha and the seconds. Red, green and blue come
  // from the current colour, so that has to be set first.
  q.TweenAlpha(1, 0, 1);
  EXPECT_EQ(q.fromColor, Color(0.2f, 0.4f, 0.6f, 1));
  EXPECT_EQ(q.toColor, Color(0.2f, 0.4f, 0.6f, 0));
  Advance(0.5);
  EXPECT_TRUE(q.isTweenColor);
  EXPECT_FLOAT_EQ(q.currentColor.b, 0.6f);
  EXPECT_LT(q.currentColor.a, 0.7f);
  q.ChangeColor(Color::red());
  // The fade had half a second left. These frames would let it write over the red if ChangeColor
  // had not stopped it.
  Frames(3);
  EXPECT_FALSE(q.isTweenColor);
  EXPECT_EQ(q.currentColor, Color::red());
}

TEST_F(QuadFade, QuadCornersFollowTheFrontFace) {
  QuadVertex& q = Quad();
  // The marks are numbered in vertex order: downRight, downLeft, uppearRight, uppearLeft.
  q.front.downRight = Mark(1);
  q.front.downLeft = Mark(2);
  q.front.uppearRight = Mark(3);
  q.front.uppearLeft = Mark(4);
  q.DoApply();
  EXPECT_EQ(q.vertexColors, (std::vector<Color>{Mark(1), Mark(2), Mark(3), Mark(4)}));
}

class GradientPanel : public HeadlessFixture {};

TEST_F(GradientPanel, SplitsTenUnitsAtTheMiddleHeight) {
  scene().BeginLoad();
  GameObject& root = scene().CreateObject("bg");
  GameObject& upper = scene().CreateObject("part1", &root.transform());
  GameObject& lower = scene().CreateObject("part2", &root.transform());
  // Uneven x and z scales show that DoApply changes only the height.
  upper.transform().SetLocalScale({3, 1, 2});
  _3Color_Gradient& g = root.AddComponent<_3Color_Gradient>();
  g.mf_1 = &scene().CreateObject("quad1", &upper.transform());
  g.mf_2 = &scene().CreateObject("quad2", &lower.transform());
  g.mf_1->AddComponent<MeshFilter>(Mesh::CreateQuad());
  g.mf_2->AddComponent<MeshFilter>(Mesh::CreateQuad());
  scene().EndLoad();
  g.TopColor = Color::red();
  g.MiddleColor = Color::green();
  g.BottomColor = Color::blue();
  // This is the upper limit of the range. The lower part takes all 10 units and the upper part 10
  // - 10 = 0, while both still get their colours.
  g.Middle = 10;
  g.DoApply();
  EXPECT_EQ(upper.transform().localScale(), Vector3(3, 0, 2));
  EXPECT_EQ(lower.transform().localScale().y, 10);
  // Even vertices lie on the lower edge of a quad and odd ones on the upper edge. Both parts have
  // the middle colour where they meet, so no seam shows.
  EXPECT_EQ(g.colors_1, (std::vector<Color>{Color::green(), Color::red(), Color::green(), Color::red()}));
  EXPECT_EQ(g.colors_2, (std::vector<Color>{Color::blue(), Color::green(), Color::blue(), Color::green()}));
  EXPECT_EQ(g.msh_1->colors(), g.colors_1);
  EXPECT_EQ(g.msh_2->colors(), g.colors_2);
}

TEST_F(GradientPanel, RoundPathFollowsItsEllipse) {
  RoundPath& p = scene().CreateObject("orbit").AddComponent<RoundPath>();
  Advance(1.0);
  // The angle grows by one radian a second, and the tolerance leaves room for about one frame. The
  // position is compared with the angle actually reached, so that slack does not spoil the tighter
  // checks below.
  const float a = p.angle;
  EXPECT_NEAR(a, 1.0f, 0.02f);
  const Vector3 pos = p.transform().localPosition();
  EXPECT_NEAR(pos.x, 5 * std::cos(a), 1e-4);
  // The ellipse is centred at height 1, with a radius of 5 across and 10 up.
  EXPECT_NEAR(pos.y, 1 + 10 * std::sin(a), 1e-4);
  EXPECT_EQ(pos.z, 0);
}
}  // namespace
