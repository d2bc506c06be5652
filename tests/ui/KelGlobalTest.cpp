/*
 * Checks a set of shared helpers: number and colour text, shuffling, walking and destroying
 * children, and stopping tweens. The pure functions run without an engine, the shuffles create one
 * for its random generator, and the rest use a scene from the fixture. Expected values are written
 * out exactly, so a change in rounding, draw order or traversal order shows up here.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/animation/Tween.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "support/HeadlessFixture.h"
#include "ui/KelGlobal.h"
#include "ui/Kel_Static.h"

namespace {
TEST(KelGlobal, FormatsNumbersWithSuffixes) {
  struct Case {
    double value;
    const char* twoDecimals;
    const char* trimmed;
  };
  // Values below 1 read as 0, negatives included. The suffix is chosen before rounding: 999.5
  // becomes 1000 without a suffix, and 999999 stays in thousands as 1000.00k instead of moving up
  // to 1.00m. Each suffix is a further factor of 1000, so 10^39, the thirteenth power, is aa and
  // 10^42 is ab.
  const Case cases[] = {
      {-5, "0", "0"},
      {0.5, "0", "0"},
      {0.999, "0", "0"},
      {1, "1", "1"},
      {999, "999", "999"},
      {999.5, "1000", "1000"},
      {1000, "1.00k", "1k"},
      {1500, "1.50k", "1.5k"},
      {12345, "12.34k", "12.34k"},
      {999999, "1000.00k", "1000k"},
      {2500000, "2.50m", "2.5m"},
      {1e12, "1.00t", "1t"},
      {std::pow(10.0, 39), "1.00aa", "1aa"},
      {std::pow(10.0, 42), "1.00ab", "1ab"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KelGlobal::FormatNumber(c.value), c.twoDecimals) << c.value;
    // The trimmed form drops only zeros after the decimal point: 1.50k becomes 1.5k, while
    // 1000.00k keeps the zeros of its whole part.
    EXPECT_EQ(KelGlobal::FormatNumber_Without_Decimal_Zero(c.value), c.trimmed) << c.value;
  }
  EXPECT_EQ(KelGlobal::units().size(), 13u);
}

TEST(KelGlobal, ParsesHexColours) {
  // Six digits give full alpha, eight carry their own, and either letter case is accepted.
  EXPECT_EQ(KelGlobal::HexToColor("9f9b9f"), Color::FromBytes(0x9f, 0x9b, 0x9f, 255));
  EXPECT_EQ(KelGlobal::HexToColor("D5A763FF"), Color::FromBytes(0xD5, 0xA7, 0x63, 0xFF));
  EXPECT_EQ(KelGlobal::HexToColor("ebebeb80"), Color::FromBytes(0xEB, 0xEB, 0xEB, 0x80));
  // Malformed text yields black and no exception. Echo is a static setting, so it is switched back
  // on afterwards for the tests that follow.
  Log::SetEcho(false);
  EXPECT_EQ(KelGlobal::HexToColor("#12"), Color::black());
  EXPECT_EQ(KelGlobal::HexToColor("zz0000"), Color::black());
  EXPECT_TRUE(Log::Contains("Bad hex colour 'zz0000'"));
  Log::SetEcho(true);
}

TEST(KelGlobal, BrighteningCapsAtOneAndKeepsAlpha) {
  // 0.5 × 1.2 is 0.6, and 0.9 × 1.2 is 1.08, which is capped at 1; alpha stays 0.3.
  EXPECT_EQ(KelGlobal::Color_DarkenLight(Color(0.5f, 0.9f, 0, 0.3f), 1.2f), Color(0.6f, 1, 0, 0.3f));
}

TEST(KelGlobal, ShufflesArePermutationsDrivenByTheGlobalRandom) {
  Engine engine(EngineOptions{.openSettings = false});  // the generator is the engine's
  std::vector<int> none, one{7};
  EXPECT_TRUE(KelGlobal::Shuffle(none).empty());
  EXPECT_EQ(KelGlobal::Shuffle(one), std::vector<int>{7});

  std::vector<int> base(20);
  for (int i = 0; i < 20; ++i) base[static_cast<size_t>(i)] = i;
  Random::InitState(3);
  std::vector<int> a = base;
  // The list is shuffled in place as well as returned, so the result can be ignored here.
  KelGlobal::Shuffle(a);
  Random::InitState(3);
  std::vector<int> b = base;
  KelGlobal::Shuffle(b);
  EXPECT_EQ(a, b);
  // The exact order fixes how many numbers are drawn and how each is used, which two equal runs
  // alone would not show.
  EXPECT_EQ(a, (std::vector<int>{4, 11, 14, 5, 7, 0, 15, 10, 9, 8, 19, 6, 1, 13, 2, 18, 17, 3, 12, 16}));

  // From the front: the coin spawn points of every level are drawn this way.
  std::vector<std::string> words{"a", "b", "c", "d", "e", "f"};
  Random::InitState(3);
  Kel_Static::ShuffleList(words);
  EXPECT_EQ(words, (std::vector<std::string>{"e", "f", "b", "a", "d", "c"}));
}

class KelGlobalScene : public HeadlessFixture {};

TEST_F(KelGlobalScene, ChildrenWalksAndDestroys) {
  GameObject& root = scene().CreateObject("root");
  GameObject& a = scene().CreateObject("a", &root.transform());
  GameObject& a1 = scene().CreateObject("a1", &a.transform());
  GameObject& b = scene().CreateObject("b", &root.transform());
  scene().CreateObject("b1", &b.transform());
  b.SetActive(false);

  auto names = [](const std::vector<Transform*>& list) {
    std::string out;
    for (Transform* t : list) out += t->gameObject().name + " ";
    return out;
  };
  // Depth first, each parent before its own children, and without the root itself.
  EXPECT_EQ(names(KelGlobal::GetOnlyChildren(root.transform(), true)), "a a1 b b1 ");
  // b1's own flag is on, but it is left out because its parent b is inactive.
  EXPECT_EQ(names(KelGlobal::GetOnlyChildren(root.transform(), false)), "a a1 ");

  // With false, the inactive b survives, and a takes a1 with it.
  KelGlobal::DestroyChildren(root.transform(), false);
  EXPECT_EQ(root.transform().childCount(), 2);  // destroyed at the end of the frame
  Frames(1);
  ASSERT_EQ(root.transform().childCount(), 1);
  EXPECT_EQ(root.transform().GetChild(0).gameObject().name, "b");
  KelGlobal::DestroyChildren(root.transform(), true);
  Frames(1);
  EXPECT_EQ(root.transform().childCount(), 0);
  (void)a1;
}

TEST_F(KelGlobalScene, CustomActiveIgnoresAMissingObject) {
  KelGlobal::CustomActive(nullptr, true);
  GameObject& obj = scene().CreateObject("x");
  KelGlobal::CustomActive(&obj, false);
  EXPECT_FALSE(obj.activeSelf());
}
TEST_F(KelGlobalScene, KillTweenStopsWithoutCompletingAndIgnoresMissingTweens) {
  Tween none;
  // A default-made Tween refers to no running tween, and killing it must do nothing.
  KelGlobal::Kel_KillTween(none);
  GameObject& obj = scene().CreateObject("mover");
  bool completed = false;
  Tween move = Tween::LocalMove(obj.transform(), {10, 0, 0}, 1.0f).OnComplete([&] { completed = true; });
  Advance(0.5);
  KelGlobal::Kel_KillTween(move);
  // Taken after the kill, about halfway through. The next second would have finished the
  // one-second move, so an unchanged x shows that it stopped where it was, without jumping to 10
  // or back to 0.
  const float x = obj.transform().localPosition().x;
  Advance(1.0);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(completed);
  EXPECT_GT(x, 0);
  EXPECT_LT(x, 10);
  EXPECT_EQ(obj.transform().localPosition().x, x);
  KelGlobal::Kel_KillTween(move);  // already dead
}
}  // namespace
