/*
 * Exercises the developer tools of the full game scene: the hidden tap areas, the panel's number
 * fields, the test level, the frame-rate window and the keyboard input of a field. Tests fill
 * fields by their path below the panel, call the TestSuite action directly and then read the
 * component it should have changed. Input is taken as a whole: one bad number keeps the entire
 * group of values as it was. Only the test of the build switches makes its own small scene,
 * because its settings must be in place before the load ends.
 */
#include <gtest/gtest.h>

#include "config/Test_Manager.h"
#include "config/XML_CONSTANTS.h"
#include "control/WiperController.h"
#include "devtools/TestSuite.h"
#include "devtools/fpsDisplay.h"
#include "level/Level_Creator.h"
#include "monetisation/Custom_Ad_AB_Test.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/services/RecordingAdNetwork.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "scene/GameScene.h"
#include "services/Custom_Marlet_CrossPromo.h"
#include "support/HeadlessFixture.h"

namespace {
constexpr const char* kPanel = "DevCanvas/DevPanel/Pivot/Panel/";

class DevPanelTest : public HeadlessFixture {
 protected:
  void Build() {
    GameScene::Build(scene());
    Frames(3);  // past the first loaded event of the tuning record
  }
  bool Shown(const char* path) { return scene().Find(path)->activeSelf(); }
  InputField& Field(const std::string& name) {
    return *scene().Find(std::string(kPanel) + name)->GetComponent<InputField>();
  }
  // An empty string from Click is the result wanted here. A failed ASSERT leaves only this helper,
  // so the calling test still runs on to its own checks.
  void Tap(const char* path, int times) {
    for (int i = 0; i < times; ++i) ASSERT_EQ(Click(path), "") << path;
  }
};

TEST_F(DevPanelTest, PanelButtonAppearsOnTheTwentiethEarlyTapOnly) {
  Build();
  Tap("DevCanvas/SecretTest", 19);
  // Nineteen taps fall one short; the button is shown by the tap that brings the count to 20.
  EXPECT_FALSE(Shown("DevCanvas/TestSuiteBtn"));
  Tap("DevCanvas/SecretTest", 1);
  EXPECT_TRUE(Shown("DevCanvas/TestSuiteBtn"));
  // The 21st tap changes nothing, even after the button was hidden again.
  scene().Find("DevCanvas/TestSuiteBtn")->SetActive(false);
  Tap("DevCanvas/SecretTest", 1);
  EXPECT_FALSE(Shown("DevCanvas/TestSuiteBtn"));
  // The count goes on past 20, so the button answers to that one value and not to every count
  // above it.
  EXPECT_EQ(Test_Manager::instance->testClickCounter, 21);
}

TEST_F(DevPanelTest, LateTapsCountOnlyWithTheTestStatusOfTheTuningRecord) {
  Build();
  // By now the early period is over, and taps are ignored unless the tuning record allows them.
  Advance(3.5);
  Tap("DevCanvas/SecretTest", 5);
  EXPECT_EQ(Test_Manager::instance->testClickCounter, 0);
  XML_CONSTANTS::instance->VARIABLE.TEST_STATUS = 1;
  Tap("DevCanvas/SecretTest", 20);
  // The five ignored taps left no trace: the count is 20 and not 25.
  EXPECT_EQ(Test_Manager::instance->testClickCounter, 20);
  EXPECT_TRUE(Shown("DevCanvas/TestSuiteBtn"));
}

TEST_F(DevPanelTest, FrameRateWindowFlipsFromTheEleventhTap) {
  Build();
  EXPECT_FALSE(Shown("DevCanvas/FpsWindow"));
  // Ten taps do nothing. The eleventh shows the window and the twelfth hides it, so from there on
  // every tap is a flip.
  Tap("DevCanvas/SecretFps", 10);
  EXPECT_FALSE(Shown("DevCanvas/FpsWindow"));
  Tap("DevCanvas/SecretFps", 1);
  EXPECT_TRUE(Shown("DevCanvas/FpsWindow"));
  Tap("DevCanvas/SecretFps", 1);
  EXPECT_FALSE(Shown("DevCanvas/FpsWindow"));
}

// The build type decides which hidden buttons exist; the frame-rate switch shows the window.
TEST_F(DevPanelTest, BuildSwitchesShapeTheHiddenButtonsAtStart) {
  scene().BeginLoad();
  auto& test = scene().CreateObject("Test_Manager").AddComponent<Test_Manager>();
  GameObject& window = scene().CreateObject("Fps");
  GameObject& env = scene().CreateObject("Env");
  GameObject& panelBtn = scene().CreateObject("PanelBtn");
  // Hidden beforehand, so that only the start of Test_Manager can have made it visible.
  panelBtn.SetActive(false);
  test.fpsWindow = window.handle();
  test.environment_Btns = env.handle();
  test.secreat_TestSuiteBtn = panelBtn.handle();
  test._BUILD_TEST_TYPE = Test_Manager::BUILD_TEST_TYPE::TEST_FLIGHT;
  test._FPS_TEST = Test_Manager::TESTMODE::MOBILE;
  scene().EndLoad();
  // No frame is run first: the switches take effect while EndLoad finishes the load.
  EXPECT_TRUE(panelBtn.activeSelf());
  EXPECT_TRUE(env.activeSelf());
  EXPECT_TRUE(window.activeSelf());
}

TEST_F(DevPanelTest, AppliedHandlingReachesTheScootersNormalSet) {
  Build();
  const std::pair<const char*, const char*> typed[] = {
      {"MoveSensitivity", "0.04"}, {"TurnSpeed", "9"},         {"ForceAmount", "120"},     {"ForceLimit", "3.5"},
      {"Friction", "6"},           {"FrictionNoTouch", "0.5"}, {"MinDragRequired", "0.01"}};
  for (const auto& [field, text] : typed) Field(field).SetText(text);
  // All seven texts are read in this one call; filling the fields alone does not change the set.
  TestSuite::instance->ApplyData();
  const MOVEMENTSET& set = WiperController::instance->normalSet;
  EXPECT_FLOAT_EQ(set.moveSensitivity, 0.04f);
  EXPECT_FLOAT_EQ(set.turnSpeed, 9);
  EXPECT_FLOAT_EQ(set.force, 120);
  EXPECT_FLOAT_EQ(set.forceLimit, 3.5f);
  EXPECT_FLOAT_EQ(set.friction, 6);
  EXPECT_FLOAT_EQ(set.frictionNoTouch, 0.5f);
  EXPECT_FLOAT_EQ(set.minDragRequired, 0.01f);
  EXPECT_FLOAT_EQ(TestSuite::instance->current_forceAmount, 120);
}

// A field that is not a number leaves the whole set as it was and shows the old value again.
TEST_F(DevPanelTest, NonNumberFieldKeepsEveryOldValue) {
  Build();
  // A copy and not a reference, because the set itself is what ApplyData would change.
  const MOVEMENTSET before = WiperController::instance->normalSet;
  // The list covers a word, an empty field, a number with trailing text, and two spellings that
  // common parsers accept as floats but that are no use as tuning values.
  for (const char* bad : {"fast", "", "1.5x", "nan", "inf"}) {
    // A valid number next to the bad one: 500 must not get through alone, or the set would be half
    // old and half new.
    Field("ForceAmount").SetText("500");
    Field("Friction").SetText(bad);
    TestSuite::instance->ApplyData();
    const MOVEMENTSET& set = WiperController::instance->normalSet;
    EXPECT_FLOAT_EQ(set.force, before.force) << bad;
    EXPECT_FLOAT_EQ(set.friction, before.friction) << bad;
    EXPECT_EQ(Field("Friction").text, TestSuite::NumberText(before.friction)) << bad;
  }
  EXPECT_TRUE(Log::Contains("TestSuite: input_friction is not a number: 'fast'"));
}

TEST_F(DevPanelTest, TestLevelIsBuiltAndMarked) {
  Build();
  Field("TestLevel").SetText("7");
  TestSuite::instance->ApplyTestLevel();
  Advance(3);
  EXPECT_EQ(Level_Creator::instance->worldCurrentLevel, 7);
  EXPECT_EQ(Level_Creator::instance->progress.TestLevelApplied, 1);
  // Level 0 is refused, so the progress stays at the 7 applied before.
  Field("TestLevel").SetText("0");
  TestSuite::instance->ApplyTestLevel();
  EXPECT_EQ(Level_Creator::instance->progress.CurrentLevel, 7);
}

TEST_F(DevPanelTest, ToggleUiFlipsTheGameScreensAndScoresShowAfterTwoSecondsAndAfterAVariablePass) {
  Build();
  // The test compares with the state it finds, so it holds whether the menu starts shown or
  // hidden.
  const bool menu = Shown("Canvas/MainMenu");
  TestSuite::instance->ToogleUI();
  EXPECT_NE(Shown("Canvas/MainMenu"), menu);
  TestSuite::instance->ToogleUI();
  EXPECT_EQ(Shown("Canvas/MainMenu"), menu);
  Advance(2.1);
  const Label* total = scene().Find(std::string(kPanel) + "TotalScore")->GetComponent<Label>();
  // rfind with position 0 tests for a prefix; the score that follows may be anything.
  EXPECT_EQ(total->text.rfind("TOTAL SCORE:  ", 0), 0u) << total->text;

  // A later pass of the ad network's variables shows its log on the panel at once.
  RecordAds().variables = {{"interstitial_delay", "45"}};
  Custom_Ad_AB_Test::instance->ApplyData();
  const Label* log = scene().Find(std::string(kPanel) + "AdTestLog")->GetComponent<Label>();
  EXPECT_NE(log->text.find("fromServer :  interstitial_delay : 45"), std::string::npos) << log->text;
}

TEST_F(DevPanelTest, FrameCounterPublishesOncePerSecond) {
  Build();
  // Slightly more than two seconds, so at least one full second is counted however far into one
  // the build left off.
  Advance(2.05);
  EXPECT_NEAR(fpsDisplay::instance->lastFrameRate, 60, 1);
  const Label* text = scene().Find("DevCanvas/FpsWindow/Text")->GetComponent<Label>();
  EXPECT_EQ(text->text, std::to_string(fpsDisplay::instance->lastFrameRate) + " FPS");
  scene().Find("DevCanvas/DevPanel")->SetActive(true);
  Frames(1);
  EXPECT_EQ(scene().Find(std::string(kPanel) + "Counter")->GetComponent<Label>()->text, "12.50k");
}

// A tap gives a field the keyboard; typing and backspaces edit it; a press elsewhere ends it.
TEST_F(DevPanelTest, TypedTextEditsTheTappedFieldOnly) {
  Build();
  scene().Find("DevCanvas/DevPanel")->SetActive(true);
  Frames(1);
  Field("ForceAmount").SetText("91");
  // The field must be tapped first, since typed text goes to the field that has the focus.
  ASSERT_EQ(Click(std::string(kPanel) + "ForceAmount"), "");
  ASSERT_TRUE(Field("ForceAmount").isFocused);
  // Starting from 91, the 5 gives 915, two backspaces leave 9, the 0 makes 90, the é is dropped
  // and the 7 ends at 907.
  Input::QueueText("5\b\b0é7");
  Frames(1);
  EXPECT_EQ(Field("ForceAmount").text, "907");
  EXPECT_EQ(Field("TurnSpeed").text, TestSuite::NumberText(WiperController::instance->normalSet.turnSpeed));
  Press(5, 5);
  Frames(1);
  Release(5, 5);
  // The press at (5, 5) has taken the focus away, so this character reaches no field and the text
  // stays 907.
  Input::QueueText("1");
  Frames(2);
  EXPECT_EQ(Field("ForceAmount").text, "907");
  EXPECT_FALSE(Field("ForceAmount").isFocused);
}
}  // namespace

namespace {
TEST_F(DevPanelTest, CrossPromotionLayoutTakesAllSixFieldsOrNone) {
  Build();
  Custom_Marlet_CrossPromo& promo = *Custom_Marlet_CrossPromo::instance;
  const float before = promo.x_upperSize;
  for (const char* field : {"XUpper", "XLower", "YUpper", "YLower", "SizeUpper", "SizeLower"})
    Field(field).SetText("40");
  // Five fields hold a valid 40 and one does not. XUpper is among the valid ones, so its unchanged
  // target shows that nothing is applied singly.
  Field("SizeLower").SetText("wide");
  TestSuite::instance->ShowCrossPromo();
  EXPECT_FLOAT_EQ(promo.x_upperSize, before);
  Field("SizeLower").SetText("40");
  TestSuite::instance->ShowCrossPromo();
  EXPECT_FLOAT_EQ(promo.x_upperSize, 40);
  EXPECT_FLOAT_EQ(promo.sizeLower, 40);
  EXPECT_FLOAT_EQ(promo.final_Width_ad, 40);  // both bounds 40: every screen ratio gives 40
}
}  // namespace
