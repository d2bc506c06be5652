/*
 * Drives the quality manager through its profiles and reads the results back from the global
 * renderer, screen, clock and physics settings. One fixture builds the shipped profiles in a
 * loaded scene, and a second feeds broken profile files to the loader. The current index is static
 * and the settings are global, so the tests choose a profile explicitly before reading what it
 * set, except where they check the starting state.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/core/DataNode.h"
#include "platform/core/FieldRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Light.h"
#include "platform/render/QualitySettings.h"
#include "presentation/Quality_Manager.h"
#include "scene/QualityObjects.h"
#include "support/HeadlessFixture.h"

namespace {
// The shipped profiles on a 1080 × 1920 screen, with the light and scenery they name.
class QualityProfiles : public HeadlessFixture {
 protected:
  // The light exists before Build runs, because a profile file that names a light missing from the
  // scene is refused. The frame after EndLoad lets the new components run before a test looks at
  // them.
  void SetUp() override {
    HeadlessFixture::SetUp();
    scene().BeginLoad();
    scene().CreateObject("Directional Light").AddComponent<Light>();
    QualityObjects::Build(scene());
    scene().EndLoad();
    Frames(1);
  }
  Quality_Manager& manager() { return *Quality_Manager::instance; }
  bool SceneryShown() { return scene().Find("Scenery")->activeSelf(); }
  // Writes the index without a range check, so that a value such as 9 reaches UpdateProfile, which
  // has to bring it back into the list.
  void Choose(int index) {
    Quality_Manager::currentIndex = index;
    manager().UpdateProfile();
  }
};

TEST_F(QualityProfiles, StartsOnTheLastProfileAndChangeProfileWrapsToTheFirst) {
  ASSERT_EQ(manager().quality.size(), 3u);
  EXPECT_EQ(Quality_Manager::currentIndex, 2);
  EXPECT_EQ(manager().qualityNumberText, "2");
  std::vector<int> seen;
  // Four steps from index 2 give 0, 1, 2, 0, so the wrap is crossed twice.
  for (int i = 0; i < 4; ++i) {
    manager().ChangeProfile(true);
    seen.push_back(Quality_Manager::currentIndex);
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0}));
  // An index past the list, as the developer panel may type, takes the last profile.
  Choose(9);
  EXPECT_EQ(Quality_Manager::currentIndex, 2);
  EXPECT_EQ(manager().qualityNumberText, "2");
}

// What each shipped profile makes the renderer and the clock do.
TEST_F(QualityProfiles, EachProfileSetsTheRendererResolutionAndClock) {
  struct Case {
    int index;
    ShadowQuality shadows;
    int samples;
    AnisotropicFiltering filtering;
    int width, height, frameRate, passes;
    float step;
    bool scenery;
  };
  // The first row comes back at the end because going down from the highest profile must undo
  // everything that profile set, from shadows and samples to scenery. The low size is the screen
  // divided by 1.5: 1080 becomes 720 and 1920 becomes 1280.
  const Case cases[] = {
      {0, ShadowQuality::Disable, 0, AnisotropicFiltering::Disable, 720, 1280, 30, 4, 1.0f / 30, false},
      {1, ShadowQuality::All, 2, AnisotropicFiltering::Enable, 1080, 1920, 60, 8, 1.0f / 60, false},
      {2, ShadowQuality::All, 4, AnisotropicFiltering::ForceEnable, 1080, 1920, 60, 8, 1.0f / 60, true},
      {0, ShadowQuality::Disable, 0, AnisotropicFiltering::Disable, 720, 1280, 30, 4, 1.0f / 30, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    Choose(c.index);
    EXPECT_EQ(QualitySettings::shadows.value(), c.shadows);
    EXPECT_EQ(QualitySettings::antiAliasing.value(), c.samples);
    EXPECT_EQ(QualitySettings::anisotropicFiltering.value(), c.filtering);
    // Full resolution comes back after the reduced low profile.
    EXPECT_EQ(Screen::width.value(), c.width);
    EXPECT_EQ(Screen::height.value(), c.height);
    EXPECT_EQ(Time::targetFrameRate.value(), c.frameRate);
    EXPECT_NEAR(Time::fixedDeltaTime.value(), c.step, 1e-6f);
    EXPECT_EQ(PhysicsWorld::Current()->solverIterations(), c.passes);
    EXPECT_EQ(SceneryShown(), c.scenery);
    EXPECT_EQ(manager().dl->shadows, LightShadows::Hard);
  }
  // The loop ended on profile 0, so the high profile is chosen again before its shadow resolution
  // is read.
  Choose(2);
  EXPECT_EQ(QualitySettings::shadowResolution.value(), ShadowResolution::High);
}

TEST_F(QualityProfiles, GlobalModeRendersProfileZeroWhileTheLabelAndObjectsKeepTheChoice) {
  manager()._DISABLE_MODE = Quality_Manager::DISABLE_MODE::GLOBAL;
  // The label and the scenery follow the chosen 2, and then the index itself becomes 0. Reading
  // currentIndex after an update in this mode therefore does not give back the choice.
  Choose(2);
  EXPECT_EQ(manager().qualityNumberText, "2");
  EXPECT_TRUE(SceneryShown());
  EXPECT_EQ(Quality_Manager::currentIndex, 0);
  EXPECT_EQ(QualitySettings::shadows.value(), ShadowQuality::Disable);
  EXPECT_EQ(Time::targetFrameRate.value(), 30);
  EXPECT_NEAR(Time::fixedDeltaTime.value(), 1.0f / 30, 1e-6f);
  EXPECT_EQ(Screen::width.value(), 720);
}

// The scooper and the joystick hear of every change once the new values are in place; the
// joystick only when the render resolution changed.
TEST_F(QualityProfiles, ListenersHearAfterTheStepAndTheResolutionChange) {
  // The listeners record what the globals hold at the moment of the call, so a notice sent before
  // the values were written would leave old numbers in these lists.
  std::vector<float> factors;
  std::vector<int> heights;
  const auto scooper =
      Quality_Manager::onProfileApplied->Subscribe([&] { factors.push_back(Time::fixedDeltaTime.value() / 0.017f); });
  const auto joystick =
      Quality_Manager::onResolutionChanged->Subscribe([&] { heights.push_back(Screen::height.value()); });
  // Profile 1 gets a step of 0.017, which makes the first factor exactly 1, and a resolution
  // factor of 2, which halves the manager's height of 2160 to 1080. Profile 2 then gives 1920, not
  // 2160, since full resolution does not use the manager's ScreenHeight.
  manager().quality[1].TimeStep = 0.017f;
  manager().quality[1].ResolutionFactor = 2;
  manager().ScreenWidth = 1080;
  manager().ScreenHeight = 2160;
  Choose(1);
  Choose(2);
  ASSERT_EQ(factors.size(), 2u);
  EXPECT_FLOAT_EQ(factors[0], 1.0f);
  EXPECT_NEAR(factors[1], (1.0f / 60) / 0.017f, 1e-5f);
  EXPECT_EQ(heights, (std::vector<int>{1080, 1920}));  // back to the screen's own size
  EXPECT_EQ(Screen::width.value(), 1080);
  manager().ChangeProfile(false);  // wraps to the reduced low profile
  // A reduced profile scales the manager's own height: 2160 / 1.5 = 1440, where the real screen
  // would have given 1280.
  EXPECT_EQ(heights.back(), 1440);
}

TEST_F(QualityProfiles, TheDriverChoosesAProfileAndReadsTheList) {
  // Set returns an error text, empty on success. A successful write applies the profile at once,
  // as the frame rate shows, and a refused -1 leaves the index at 0.
  EXPECT_EQ(FieldRegistry::Set("Quality_Manager.currentIndex", FieldValue(int64_t{0})), "");
  EXPECT_EQ(Time::targetFrameRate.value(), 30);
  EXPECT_NE(FieldRegistry::Set("Quality_Manager.currentIndex", FieldValue(int64_t{-1})), "");
  EXPECT_EQ(Quality_Manager::currentIndex, 0);
  const FieldValue list = FieldRegistry::Get("Quality_Manager.quality");
  ASSERT_EQ(list.asList()->size(), 3u);
  // The reference points into the list above, which must stay alive while it is used. Profile
  // fields are read by position, so a change in their order breaks the indices 0, 1 and 8 below.
  const FieldValue::List& high = *(*list.asList())[2].asList();
  EXPECT_EQ(*high[0].asString(), "high");
  EXPECT_EQ(*high[1].asString(), "HIGH");
  EXPECT_EQ(*(*high[8].asList())[0].asString(), "Scenery");
}

TEST_F(QualityProfiles, TheRatingScoresArriveASecondAfterStart) {
  EXPECT_EQ(manager().TotalScore, 10.0f);
  Advance(1.1);
  EXPECT_GT(manager().AverageScore, 0.0f);
  EXPECT_NE(manager().AverageScore, 10.0f);
  // The measured average differs between runs, so the tolerance grows with the total: a total of
  // 5000 may be off by 5.
  EXPECT_NEAR(manager().TotalScore, manager().AverageScore * DeviceRating::kRounds, 1e-3f * manager().TotalScore);
}

class QualityFile : public HeadlessFixture {
 protected:
  std::string Write(const std::string& text) {
    const std::string path = dataDir.str() + "/quality.json";
    std::ofstream(path) << text;
    return path;
  }
};

TEST_F(QualityFile, BadProfilesAreRefusedNamingTheFileAndTheField) {
  // Holds the fields that are valid in every generated profile. The helper below adds the
  // remaining ones, so a case built with it has just one fault.
  const std::string good =
      R"("name":"p","shadowtype":"LOW","antialiasingType":"DISABLED","antistropicTexture":"DISABLED",)"
      R"("ResolutionFactor":1,"SolverPasses":8)";
  const auto file = [&](const std::string& profile) {
    return R"({"DISABLE_MODE":"NONE","dl":"Sun","quality":[{)" + good + "," + profile + "}]}";
  };
  struct Case {
    std::string text;
    const char* mentions;
  };
  // The last two cases also have an empty profile list, which is an error by itself, yet the
  // message must still mention the light or the mode.
  const Case cases[] = {
      {file(R"("TimeStep":0,"FrameRate":60,"ActivateObject":[])"), "TimeStep"},
      {file(R"("TimeStep":-0.02,"FrameRate":60,"ActivateObject":[])"), "TimeStep"},
      {file(R"("TimeStep":0.02,"FrameRate":0,"ActivateObject":[])"), "FrameRate"},
      {file(R"("TimeStep":0.02,"FrameRate":-30,"ActivateObject":[])"), "FrameRate"},
      {file(R"("TimeStep":0.02,"FrameRate":60,"ActivateObject":["Nowhere"])"), "ActivateObject"},
      {file(R"("FrameRate":60,"ActivateObject":[])"), "TimeStep"},
      {R"({"DISABLE_MODE":"NONE","dl":"Sun","quality":[]})", "quality"},
      {R"({"DISABLE_MODE":"NONE","dl":"Nowhere","quality":[]})", "dl"},
      {R"({"DISABLE_MODE":"SOMETIMES","dl":"Sun","quality":[]})", "DISABLE_MODE"},
  };
  // Gives the name Sun something to resolve to, so that the cases using it fail for their own
  // field and not for the light.
  scene().CreateObject("Sun").AddComponent<Light>();
  Quality_Manager& manager = scene().CreateObject("Quality_Manager").AddComponent<Quality_Manager>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      QualityObjects::Load(Write(c.text), scene(), manager);
      // Records the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << "accepted";
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find("quality.json"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
    }
  }
  EXPECT_TRUE(manager.quality.empty());
}
}  // namespace
