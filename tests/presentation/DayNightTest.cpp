#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>

#include "platform/core/DataNode.h"
#include "platform/core/GameObject.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Shader.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "level/Level_Creator.h"
#include "platform/services/CrossPromo.h"
#include "platform/services/HouseCrossPromo.h"
#include "presentation/DayNight_Manager.h"
#include "presentation/ThemeManager.h"
#include "scene/DayNightTable.h"
#include "scene/GameScene.h"
#include "scene/ThemeTable.h"
#include "ui/KelGlobal.h"
#include "store/Theme_cls_new.h"
#include "support/HeadlessFixture.h"

namespace {
// Gives a new material on each call. The board, wall, floor and cube must not share one, or
// colouring one would change the others.
std::shared_ptr<Material> Lit() { return std::make_shared<Material>(Shader::Find("Brimfold/Lit")); }

// The shipped theme table and both looks, with a sun, a HUD label and a progress track.
class DayNight : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    scene().BeginLoad();
    GameObject& managers = scene().CreateObject("managers");
    tm = &managers.AddComponent<ThemeManager>();
    ThemeTable::Load(ThemeTable::DefaultPath(), *tm);
    tm->movingCube_Mat = Lit();
    tm->board_Mat = Lit();
    tm->boardWall_Mat = Lit();
    tm->boardFloor_Mat = Lit();
    tm->topbase_outer = std::make_shared<Material>(Shader::Find("Brimfold/Gradient"));
    tm->topbase_outer->SetColor("_Color", Color::white());
    dn = &managers.AddComponent<DayNight_Manager>();
    // Both tables are read from the same file: the themes above, and the day and night looks here.
    DayNightTable::Load(ThemeTable::DefaultPath(), *dn);
    dn->sun = &scene().CreateObject("sun").AddComponent<Light>();
    label = &scene().CreateObject("label").AddComponent<Text>();
    frame = &scene().CreateObject("frame").AddComponent<Image>();
    // The manager recolours what is listed here, so the label and the frame have to be registered
    // before a look is applied to them.
    dn->labels = {label};
    dn->barFrames = {frame};
    scene().EndLoad();
  }

  // Everything the look touches, so day can be compared with what the scene had before.
  struct Snapshot {
    Color top, mid, bottom, board, wall, cube, fogColor, sky, ground, light, label, frame;
    bool fog;
    float intensity;
    // Compares member by member and exactly, with no tolerance for floats, so going back to day
    // must restore the very same values and not recompute them approximately.
    bool operator==(const Snapshot&) const = default;
  };
  // The values are matched to the members by position. A field added to Snapshot needs its value
  // at the same place here.
  Snapshot Take() const {
    return {tm->topbase_outer->GetColor("_ColorTop"),
            tm->topbase_outer->GetColor("_ColorMid"),
            tm->topbase_outer->GetColor("_Color"),
            tm->board_Mat->color(),
            tm->boardWall_Mat->color(),
            tm->movingcube_Mat_Instance->color(),
            RenderSettings::fogColor,
            RenderSettings::ambientSkyColor,
            RenderSettings::ambientGroundColor,
            dn->sun->color,
            label->color,
            frame->color,
            RenderSettings::fog,
            dn->sun->intensity};
  }
  // A level change takes both calls with the same position, one for the theme and one for the
  // backdrop gradient.
  void SetLevel(int position) {
    tm->ChangeTheme(false, false, position);
    tm->ChangeBG_Gradient(false, false, position);
  }
  // A level position is not a theme number: indexList first maps it to an index into themes.
  const ThemeManager::Theme& ThemeAt(int position) const {
    return tm->themes[static_cast<size_t>(tm->indexList[static_cast<size_t>(position)])];
  }

  // Plain pointers to components that belong to the scene; they are valid for the engine that
  // SetUp built them in.
  ThemeManager* tm = nullptr;
  DayNight_Manager* dn = nullptr;
  Text* label = nullptr;
  Image* frame = nullptr;
};

TEST_F(DayNight, NightCoversEveryLevelAndDayGivesBackTheSceneAsItWas) {
  SetLevel(2);
  ASSERT_TRUE(dn->isDay);
  dn->UpdateMode();
  const Snapshot day = Take();
  EXPECT_FALSE(day.fog) << "the day look is the scene's own";
  EXPECT_EQ(day.board, ThemeAt(2).boardColor);

  dn->isDay = false;
  dn->UpdateMode();
  const DayNight_Manager::Look& night = dn->nightLook;
  ASSERT_TRUE(night.ownBackdrop && night.fog);
  // A later level keeps the night: its theme comes in under the night tint.
  SetLevel(3);
  EXPECT_EQ(tm->topbase_outer->GetColor("_ColorTop"), night.backdropTop);
  EXPECT_EQ(tm->topbase_outer->GetColor("_ColorMid"), night.backdropMiddle);
  EXPECT_EQ(tm->topbase_outer->GetColor("_Color"), night.backdropBottom);
  EXPECT_EQ(tm->board_Mat->color(), night.grade.Apply(ThemeAt(3).boardColor) * night.boardTint);
  EXPECT_EQ(tm->movingcube_Mat_Instance->color(), night.grade.Apply(ThemeAt(3).movingCubeColor) * night.cubeTint);
  EXPECT_TRUE(RenderSettings::fog);
  EXPECT_EQ(RenderSettings::fogColor, night.fogColor);
  EXPECT_EQ(RenderSettings::ambientSkyColor, night.ambientSky);
  EXPECT_EQ(dn->sun->intensity, night.lightIntensity);
  EXPECT_EQ(label->color, night.labelColor);
  EXPECT_EQ(frame->color, night.barFrameColor);
  // The night is calm, not muddy: the sky's middle stays clearly lit and blue.
  EXPECT_GT(night.backdropMiddle.b, 0.5f);
  EXPECT_GT(night.backdropMiddle.b, night.backdropMiddle.r);

  // Back to day on the level the night began on: exactly the earlier look.
  SetLevel(2);
  dn->isDay = true;
  dn->UpdateMode();
  EXPECT_EQ(Take(), day);
}

TEST_F(DayNight, TheToggleFlipsTheLookAndFollowsTheFlag) {
  Toggle& toggle = scene().CreateObject("toggle").AddComponent<Toggle>();
  dn->BindToggle(toggle);
  // The toggle stands for night, so its sense is opposite to isDay: binding it by day shows it
  // off.
  EXPECT_FALSE(toggle.isOn());

  toggle.SetIsOn(true);  // the player switches to night
  EXPECT_FALSE(dn->isDay);
  EXPECT_TRUE(RenderSettings::fog);
  dn->ModeChange();
  EXPECT_TRUE(dn->isDay);
  EXPECT_FALSE(toggle.isOn()) << "the toggle shows the flag";
  EXPECT_FALSE(RenderSettings::fog);

  // The theme screen choosing night moves the toggle without flipping the flag back.
  dn->isDay = false;
  dn->UpdateMode();
  EXPECT_TRUE(toggle.isOn());
  // If moving the toggle from code ran its handler as a player's tap does, the flag would flip
  // back to day here.
  EXPECT_FALSE(dn->isDay);
}

TEST_F(DayNight, BrokenLooksNameTheField) {
  const std::string path = dataDir.str() + "/daynight.json";
  const char* cases[] = {
      R"({})",
      R"({"dayNight": {"day": {}}})",
      R"({"dayNight": {"day": {}, "night": {"backdrop": {"top": "#000000"}}}})",
      R"({"dayNight": {"day": {}, "night": {"fog": {"color": "#000000", "start": 50, "end": 50}}}})",
      R"({"dayNight": {"day": {"lightColor": "bright"}, "night": {}}})",
      R"({"dayNight": {"day": {}, "night": {"grade": {"top": 0.2, "lift": 0.5}}}})",
      R"({"dayNight": {"day": {}, "night": {"grade": {"castShare": 2}}}})",
      R"({"dayNight": {"day": {}, "night": {}, "worlds": {"CHRISTMAS": {"snow": "yes"}}}})",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    std::ofstream(path) << text;
    EXPECT_THROW(DayNightTable::Load(path, *dn), DataError);
  }
}

float Luma(Color c) { return c.grayscale(); }

// Degrees between two hues, the short way round.
float HueGap(float a, float b) {
  const float d = std::fabs(a - b);
  return std::min(d, 360 - d);
}

// At night every shipped colour stays the colour it is by day: a yellow board is still a
// clear yellow, not olive; dark cubes stay off black; each theme's board and cubes keep
// their order of brightness and most of the gap between them, and the boards keep their
// order round the colour wheel.
TEST_F(DayNight, TheNightKeepsEveryColoursHueAndTheBoardsContrast) {
  const ColorGrade& night = dn->nightLook.grade;
  std::vector<ThemeManager::Theme> all = tm->themes;
  for (const auto& [world, palette] : tm->worldThemes) all.insert(all.end(), palette.begin(), palette.end());
  std::vector<std::pair<float, size_t>> dayHues, nightHues;
  for (size_t i = 0; i < all.size(); ++i) {
    SCOPED_TRACE(i);
    const Color board = all[i].boardColor, cube = all[i].movingCubeColor;
    const Color nBoard = night.Apply(board), nCube = night.Apply(cube);
    for (const auto& [day, graded] : {std::pair{board, nBoard}, std::pair{cube, nCube}}) {
      const ColorGrade::Hsv d = ColorGrade::ToHsv(day), n = ColorGrade::ToHsv(graded);
      if (d.s > 0.3f) {
        EXPECT_LT(HueGap(d.h, n.h), 8.0f) << "hue " << d.h << " became " << n.h;
        EXPECT_GT(n.s, d.s * 0.85f) << "saturation";
      }
      EXPECT_GT(n.v, 0.3f) << "nothing sinks to black";
    }
    const float dayGap = Luma(board) - Luma(cube), nightGap = Luma(nBoard) - Luma(nCube);
    if (std::fabs(dayGap) > 0.1f) {
      EXPECT_EQ(dayGap > 0, nightGap > 0) << "board and cubes swap brightness";
      EXPECT_GT(std::fabs(nightGap), std::fabs(dayGap) * 0.6f) << "board and cubes melt together";
    }
    if (ColorGrade::ToHsv(board).s > 0.3f) {
      dayHues.push_back({ColorGrade::ToHsv(board).h, i});
      nightHues.push_back({ColorGrade::ToHsv(nBoard).h, i});
    }
  }
  std::sort(dayHues.begin(), dayHues.end());
  std::sort(nightHues.begin(), nightHues.end());
  for (size_t k = 0; k < dayHues.size(); ++k) EXPECT_EQ(dayHues[k].second, nightHues[k].second) << "hue order";

  // The yellow board by name: still yellow, still bright enough to read as yellow.
  const ColorGrade::Hsv yellow = ColorGrade::ToHsv(night.Apply(KelGlobal::HexToColor("F2B93BFF")));
  EXPECT_GT(yellow.h, 35.0f);
  EXPECT_LT(yellow.h, 55.0f);
  EXPECT_GT(yellow.s, 0.65f);
  EXPECT_GT(yellow.v, 0.7f);
}

// The Christmas world has its own look on its boards, whatever level the palette is at, and
// leaving it gives back the classic world's day exactly; the night look covers it too.
TEST_F(DayNight, AWorldWithItsOwnLookWearsItOnEveryBoardAndGivesTheDayBack) {
  GameObject& snow = scene().CreateObject("snow");
  snow.SetActive(false);
  dn->snowfall = snow.handle();
  SetLevel(2);
  dn->SetWorld("NORMAL");
  const Snapshot classic = Take();

  dn->SetWorld("CHRISTMAS");
  const DayNight_Manager::Look& winter = dn->worldLooks.at("CHRISTMAS");
  const std::vector<ThemeManager::Theme>& palette = tm->worldThemes.at("CHRISTMAS");
  ASSERT_TRUE(winter.ownBackdrop && winter.snow);
  for (const int level : {0, 1, static_cast<int>(palette.size())}) {
    SCOPED_TRACE(level);
    SetLevel(level);
    const ThemeManager::Theme& own = palette[static_cast<size_t>(level) % palette.size()];
    EXPECT_EQ(tm->board_Mat->color(), winter.grade.Apply(own.boardColor));
    EXPECT_EQ(tm->movingcube_Mat_Instance->color(), winter.grade.Apply(own.movingCubeColor));
    EXPECT_EQ(tm->topbase_outer->GetColor("_ColorTop"), winter.backdropTop);
    EXPECT_EQ(tm->topbase_outer->GetColor("_Color"), winter.backdropBottom);
  }
  EXPECT_TRUE(snow.activeSelf());
  EXPECT_EQ(dn->sun->color, winter.lightColor);
  tm->ChooseTheme(4);  // a theme bought in the store does not repaint the world
  EXPECT_EQ(tm->board_Mat->color(), winter.grade.Apply(palette[0].boardColor));
  tm->ChooseTheme(-1);

  dn->isDay = false;  // night in the Christmas world: its palette under the night grade, still snowing
  dn->UpdateMode();
  EXPECT_EQ(tm->board_Mat->color(), dn->nightLook.grade.Apply(palette[0].boardColor));
  EXPECT_EQ(tm->topbase_outer->GetColor("_ColorTop"), dn->nightLook.backdropTop);
  EXPECT_TRUE(snow.activeSelf());

  dn->isDay = true;
  dn->SetWorld("NORMAL");
  SetLevel(2);
  EXPECT_EQ(Take(), classic);
  EXPECT_FALSE(snow.activeSelf());
}

// The whole game: the stored theme selection decides the look at start.
class DayNightAtStart : public HeadlessFixture {
 protected:
  void Build() {
    GameScene::Build(scene());
    Frames(2);
  }
};

TEST_F(DayNightAtStart, TheStoredNightIsPutOnTheSceneAfterARestart) {
  Build();
  const Light* sun = Light::main();
  ASSERT_TRUE(sun);
  EXPECT_FALSE(RenderSettings::fog) << "a fresh install plays in the day";
  EXPECT_EQ(sun->intensity, 0.62f);
  // The settings switch turns the night on and off.
  Toggle* night = scene().Find("Canvas/Settings/Panel/Night/Toggle")->GetComponent<Toggle>();
  ASSERT_TRUE(night);
  EXPECT_FALSE(night->isOn());
  night->SetIsOn(true);
  EXPECT_FALSE(DayNight_Manager::instance->isDay);
  EXPECT_TRUE(RenderSettings::fog);
  night->SetIsOn(false);
  EXPECT_TRUE(DayNight_Manager::instance->isDay);
  EXPECT_FALSE(RenderSettings::fog);

  Theme_cls_new::instance->Select_Click(1);
  StartEngine();
  Build();
  const DayNight_Manager& dn = *DayNight_Manager::instance;
  EXPECT_FALSE(dn.isDay);
  EXPECT_TRUE(RenderSettings::fog);
  EXPECT_EQ(Light::main()->intensity, dn.nightLook.lightIntensity);
  EXPECT_EQ(ThemeManager::instance->topbase_outer->GetColor("_ColorTop"), dn.nightLook.backdropTop);
}

// The Christmas world, reached from the classic one, plays in its own look with snow falling,
// and its menu no longer shows the card that advertises it; back in the classic world the card
// and the daylight return.
TEST_F(DayNightAtStart, TheChristmasWorldWearsItsLookAndItsMenuDoesNotAdvertiseItself) {
  CrossPromo::Install(std::make_unique<HouseCrossPromo>());
  Build();
  Frames(240);
  GameObject* card = scene().Find("Canvas/MainMenu/Card");
  GameObject* snow = scene().Find("Snowfall");
  ASSERT_TRUE(card && snow);
  ASSERT_TRUE(scene().Find("Canvas/MainMenu")->activeInHierarchy());
  EXPECT_TRUE(card->activeSelf()) << "the classic menu advertises the Christmas world";
  EXPECT_FALSE(snow->activeSelf());

  Level_Creator& levels = *Level_Creator::instance;
  const auto play = [&](Level_Creator::_WORLDTYPE world) {
    levels.worldtype = world;
    levels.CreateLevel(1);
    Frames(2);
  };
  play(Level_Creator::_WORLDTYPE::CHRISTMAS);
  EXPECT_FALSE(card->activeSelf());
  EXPECT_TRUE(snow->activeSelf());
  const DayNight_Manager& dn = *DayNight_Manager::instance;
  EXPECT_EQ(ThemeManager::instance->topbase_outer->GetColor("_ColorTop"), dn.worldLooks.at("CHRISTMAS").backdropTop);

  play(Level_Creator::_WORLDTYPE::NORMAL);
  EXPECT_TRUE(card->activeSelf());
  EXPECT_FALSE(snow->activeSelf());
  EXPECT_EQ(Light::main()->intensity, dn.dayLook.lightIntensity);
}
}  // namespace
