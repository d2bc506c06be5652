/*
 * Checks how levels get their colours and how day or night is remembered. ThemeManager keeps its
 * themes and gradients in lists and visits them through two shuffled play orders, so a position
 * passed to its methods is looked up in indexList or outerList before it reaches an entry.
 * Level_Creator turns a level number into such positions. The results are read from the materials,
 * which the manager recolours in place.
 */
#include <gtest/gtest.h>

#include "level/Level_Creator.h"
#include "platform/core/Random.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/Toggle.h"
#include "presentation/DayNight_Manager.h"
#include "presentation/ThemeManager.h"
#include "support/HeadlessFixture.h"

namespace {
class Themes : public HeadlessFixture {
 protected:
  // A theme manager with `themeCount` themes (cube colour i/10 in red) and `gradientCount`
  // gradients, created inside a load as the scene does.
  ThemeManager& Make(int themeCount, int gradientCount) {
    // The lists are filled before EndLoad so that start-up sees them: the play orders come out as
    // long as the themes and gradients added here.
    scene().BeginLoad();
    ThemeManager& tm = scene().CreateObject("themes").AddComponent<ThemeManager>();
    for (int i = 0; i < themeCount; ++i) tm.themes.push_back({Color(i / 10.0f, 0, 0, 1), Color::white()});
    for (int i = 0; i < gradientCount; ++i)
      tm.OuterGradients.push_back({Color(0, i / 10.0f, 0, 1), Color(0, 0, i / 10.0f, 1), Color::black()});
    tm.OuterColors.assign(static_cast<size_t>(gradientCount), Color::gray());
    tm.movingCube_Mat = std::make_shared<Material>(Shader::Find("Brimfold/Lit"));
    // A backdrop shader with the two gradient colours and no plain "_Color".
    tm.topbase_outer = std::make_shared<Material>(std::make_shared<Shader>(
        "Test/TwoColour", Shader::Kind::Gradient, 2000,
        std::map<std::string, Color>{{"_ColorTop", Color::white()}, {"_ColorMid", Color::white()}},
        std::map<std::string, float>{}));
    scene().EndLoad();
    return tm;
  }
};

TEST_F(Themes, PlayOrdersAreFixedStartAtZeroAndLeaveTheRandomStreamAlone) {
  // The state is captured just before the manager starts. A shuffle that drew from the shared
  // stream and did not put it back would shift every later random number in the game.
  Random::InitState(9);
  const Random::State before = Random::GetState();
  ThemeManager& tm = Make(8, 6);
  EXPECT_EQ(Random::GetState(), before);
  ASSERT_EQ(tm.indexList.size(), 8u);
  EXPECT_EQ(tm.indexList[0], 0);
  EXPECT_EQ(tm.outerList[0], 0);
  // The order itself: a changed seed or shuffle would re-colour every shipped level.
  EXPECT_EQ(tm.indexList, (std::vector<int>{0, 1, 4, 3, 5, 6, 2, 7}));
  EXPECT_EQ(tm.outerList, (std::vector<int>{0, 2, 1, 5, 4, 3}));
  // A copy, so the comparison below does not depend on tm outliving the engine restart.
  const std::vector<int> first = tm.indexList;

  StartEngine();
  // A different seed must give the same order, which shows that the shuffle does not depend on the
  // shared stream.
  Random::InitState(1234);
  EXPECT_EQ(Make(8, 6).indexList, first);
  StartEngine();
  // With a single entry there is nothing to shuffle, and the order is just that entry.
  EXPECT_EQ(Make(1, 1).indexList, std::vector<int>{0});
}

TEST_F(Themes, ThemeColoursTheCubeMaterialAndItsInstanceButNotTheBackup) {
  ThemeManager& tm = Make(4, 3);
  // Start-up makes both of these from the cube material. The instance is recoloured along with it,
  // while the backup has to keep the colour from before any theme.
  ASSERT_TRUE(tm.movingcube_Mat_Instance && tm.backupMovingCube);
  EXPECT_NE(tm.movingcube_Mat_Instance, tm.movingCube_Mat);
  const int pos = 2;
  tm.ChangeTheme(true, false, pos);
  // Position 2 is a place in the play order and not an index into themes, hence the lookup.
  const Color want = tm.themes[static_cast<size_t>(tm.indexList[pos])].movingCubeColor;
  EXPECT_EQ(tm.movingCube_Mat->color(), want);
  EXPECT_EQ(tm.movingcube_Mat_Instance->color(), want);
  EXPECT_EQ(tm.backupMovingCube->color(), Color::white());

  tm.ChangeBG_Gradient(true, false, 1);
  // The board takes the theme's board colour; walls and floor are the same hue, darker.
  for (ThemeManager::Theme& t : tm.themes) t.boardColor = Color(0.2f, 0.6f, 0.9f, 1);
  tm.board_Mat = std::make_shared<Material>(Shader::Find("Brimfold/Lit"));
  tm.boardWall_Mat = std::make_shared<Material>(Shader::Find("Brimfold/Lit"));
  tm.boardFloor_Mat = std::make_shared<Material>(Shader::Find("Brimfold/Unlit"));
  // All themes now share one board colour, so the result does not depend on which theme position 1
  // leads to.
  tm.ChangeTheme(false, false, 1);
  EXPECT_EQ(tm.board_Mat->color(), Color(0.2f, 0.6f, 0.9f, 1));
  for (const auto& darker : {tm.boardWall_Mat, tm.boardFloor_Mat}) {
    const Color c = darker->color();
    EXPECT_LT(c.grayscale(), tm.board_Mat->color().grayscale());
    // Scaling all channels by one factor keeps their ratio, here 0.9 / 0.2 = 4.5, while the
    // brightness falls. A darker shade of another hue would fail here.
    EXPECT_NEAR(c.b / c.r, 0.9f / 0.2f, 1e-4f);
  }

  // The gradient chosen before the theme change must still be in place, since ChangeTheme leaves
  // the backdrop alone.
  const auto& g = tm.OuterGradients[static_cast<size_t>(tm.outerList[1])];
  EXPECT_EQ(tm.topbase_outer->GetColor("_ColorTop"), g.TopColor);
  EXPECT_EQ(tm.topbase_outer->GetColor("_ColorMid"), g.MiddleColor);

  // The backdrop material has no "_Color": a plain backdrop colour changes nothing.
  tm.ChangeOuterColor(1);
  EXPECT_FALSE(tm.topbase_outer->HasProperty("_Color"));
  EXPECT_EQ(tm.topbase_outer->GetColor("_ColorTop"), g.TopColor);

  // Quitting takes the cube and the backdrop from position 1 back to the first entry of each list.
  // The manager and its materials can still be read afterwards.
  engine->Quit();
  EXPECT_EQ(tm.movingCube_Mat->color(), tm.themes[0].movingCubeColor);
  EXPECT_EQ(tm.topbase_outer->GetColor("_ColorTop"), tm.OuterGradients[0].TopColor);
}

TEST_F(Themes, MaterialWithoutColourPropertiesIsLeftAlone) {
  ThemeManager& tm = Make(3, 3);
  const auto plain = std::make_shared<Shader>("Test/Plain", Shader::Kind::Unlit, 2000, std::map<std::string, Color>{},
                                              std::map<std::string, float>{});
  // The materials are swapped after start-up, so the change methods are what meets a shader
  // without colours. They have to check for the property first, or a colour entry could appear in
  // a material that has no use for it.
  tm.movingCube_Mat = std::make_shared<Material>(plain);
  tm.movingcube_Mat_Instance = std::make_shared<Material>(plain);
  tm.topbase_outer = std::make_shared<Material>(plain);
  tm.ChangeTheme(false, false, 1);
  tm.ChangeBG_Gradient(false, false, 1);
  EXPECT_TRUE(tm.movingCube_Mat->colors().empty());
  EXPECT_TRUE(tm.topbase_outer->colors().empty());
}

TEST_F(Themes, LevelNumberPicksTheThemeAndWrapsAround) {
  ThemeManager& tm = Make(3, 2);
  scene().BeginLoad();
  Level_Creator& lc = scene().CreateObject("lc").AddComponent<Level_Creator>();
  scene().EndLoad();
  struct Case {
    int level, theme, gradient;
  };
  // The position is the level minus one, modulo the length of each list. Level 4 gives 3 % 3 = 0
  // for the theme and 3 % 2 = 1 for the gradient, so the two wrap independently.
  for (const Case& c : {Case{1, 0, 0}, Case{2, 1, 1}, Case{3, 2, 0}, Case{4, 0, 1}}) {
    lc.worldCurrentLevel = c.level;
    lc.SetLevelTheme(true);
    EXPECT_EQ(tm.movingCube_Mat->color(), tm.themes[static_cast<size_t>(tm.indexList[c.theme])].movingCubeColor)
        << "level " << c.level;
    EXPECT_EQ(tm.topbase_outer->GetColor("_ColorTop"),
              tm.OuterGradients[static_cast<size_t>(tm.outerList[c.gradient])].TopColor)
        << "level " << c.level;
  }
}

TEST_F(Themes, DayIsTheDefaultAndAnyOtherStoredValueIsNight) {
  scene().BeginLoad();
  Toggle& toggle = scene().CreateObject("NightToggle").AddComponent<Toggle>();
  // The toggle starts on, so finding it off afterwards proves that the manager set it for day.
  toggle.SetIsOnWithoutNotify(true);
  DayNight_Manager& dn = scene().CreateObject("dn").AddComponent<DayNight_Manager>();
  dn.dayToggle = &toggle;
  scene().EndLoad();
  EXPECT_TRUE(dn.isDay);
  EXPECT_FALSE(toggle.isOn());

  StartEngine();
  // Stored before the component is added because the value is read at start-up. No load is open
  // here, so AddComponent starts the component at once and the next line can already check it.
  StoredSettings::SetInt("isDay", 1);
  DayNight_Manager& night = scene().CreateObject("dn").AddComponent<DayNight_Manager>();
  EXPECT_FALSE(night.isDay);
  engine->Quit();
  EXPECT_FALSE(night.isDay);
}
}  // namespace
