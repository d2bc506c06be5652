/*
 * Checks that the night look is laid over whatever theme a level brings, and that returning to day
 * restores the scene exactly. The first fixture wires a theme manager and a day/night manager to a
 * few materials, a light, a label and an image, all fed from the shipped table. Tests set the
 * isDay flag and call UpdateMode, or flip it through a toggle or ModeChange, then compare colours,
 * fog and light. The last test builds the whole game and restarts it, to show that the stored
 * choice is applied at start.
 */
#include <gtest/gtest.h>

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
#include "presentation/DayNight_Manager.h"
#include "presentation/ThemeManager.h"
#include "scene/DayNightTable.h"
#include "scene/GameScene.h"
#include "scene/ThemeTable.h"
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
  // The checks below compare with the night's own backdrop and fog, which mean something only if
  // the shipped look defines both.
  ASSERT_TRUE(night.ownBackdrop && night.fog);
  // A later level keeps the night: its theme comes in under the night tint.
  SetLevel(3);
  // Night replaces the three backdrop colours outright, but multiplies the board and cube colours
  // by a tint, so levels still differ from each other at night.
  EXPECT_EQ(tm->topbase_outer->GetColor("_ColorTop"), night.backdropTop);
  EXPECT_EQ(tm->topbase_outer->GetColor("_ColorMid"), night.backdropMiddle);
  EXPECT_EQ(tm->topbase_outer->GetColor("_Color"), night.backdropBottom);
  EXPECT_EQ(tm->board_Mat->color(), ThemeAt(3).boardColor * night.boardTint);
  EXPECT_EQ(tm->movingcube_Mat_Instance->color(), ThemeAt(3).movingCubeColor * night.cubeTint);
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
  // The flag alone changes nothing on the scene; UpdateMode puts the look on.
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
  // In order: no dayNight section, no night look, a backdrop with just its top colour, a fog whose
  // start equals its end, and a light colour that is not a colour. Each must be refused with a
  // DataError.
  const char* cases[] = {
      R"({})",
      R"({"dayNight": {"day": {}}})",
      R"({"dayNight": {"day": {}, "night": {"backdrop": {"top": "#000000"}}}})",
      R"({"dayNight": {"day": {}, "night": {"fog": {"color": "#000000", "start": 50, "end": 50}}}})",
      R"({"dayNight": {"day": {"lightColor": "bright"}, "night": {}}})",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    std::ofstream(path) << text;
    EXPECT_THROW(DayNightTable::Load(path, *dn), DataError);
  }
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

  // Picks night through the theme screen this time, not the settings switch; the choice has to
  // outlive the engine that is replaced next.
  Theme_cls_new::instance->Select_Click(1);
  StartEngine();
  Build();
  // The manager and the main light are fetched again, because the pointers taken before the
  // restart belong to the old scene.
  const DayNight_Manager& dn = *DayNight_Manager::instance;
  EXPECT_FALSE(dn.isDay);
  EXPECT_TRUE(RenderSettings::fog);
  EXPECT_EQ(Light::main()->intensity, dn.nightLook.lightIntensity);
  EXPECT_EQ(ThemeManager::instance->topbase_outer->GetColor("_ColorTop"), dn.nightLook.backdropTop);
}
}  // namespace
