/*
 * Reads the test switches and connects the developer tools to their buttons and widgets.
 * ReadSwitches changes only the switches named in the data. RegisterActions maps action names to
 * member functions that are called on whichever instance is live at the click. WireScreens fills
 * in an existing Test_Manager, then creates the frame-rate display, the counter and the panel on
 * objects of their own and stores handles to their widgets.
 */
#include "scene/DevToolsObjects.h"

#include "config/Test_Manager.h"
#include "devtools/TestSuite.h"
#include "devtools/fpsDisplay.h"
#include "devtools/scrCounter_Test.h"
#include "platform/core/DataNode.h"
#include "platform/core/Scene.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/SceneActions.h"
#include "platform/ui/UiSceneData.h"
#include "scene/SceneData.h"
#include "scene/ScreenComponents.h"

namespace {
using scene_data::EnumValue;

// Works for a class T that has a static `instance` pointer; T is deduced from the method passed
// in. The pointer is read on each click, so an action may be registered before its manager exists
// and does nothing while there is none.
template <class T>
SceneActions::Factory OnManager(void (T::*method)()) {
  return [method](GameObject&, const DataNode&) -> SceneActions::Action {
    return [method] {
      if (T* live = T::instance) (live->*method)();
    };
  };
}

// E comes from the field, so the compiler cannot tell whether `names` belongs to that enum.
// Callers have to pair the two correctly.
template <class E>
void ReadEnum(const DataNode& data, const char* name, E& field, const std::vector<std::string>& names) {
  if (data.Has(name)) field = EnumValue<E>(data[name], names);
}

ObjectHandle ObjectAt(Scene& scene, const DataNode& data, const char* field) {
  return UiSceneData::ReadObject(scene, data[field]).handle();
}

// The widget's handle is stored rather than its address. ReadWidget takes the block and the field
// name separately, unlike ReadObject, which takes the field's own node.
template <class T>
ComponentHandle WidgetAt(Scene& scene, const DataNode& data, const char* field) {
  return UiSceneData::ReadWidget<T>(scene, data, field)->handle();
}

void WirePanel(Scene& scene, const DataNode& data) {
  auto& suite = scene.CreateObject("TestSuite").AddComponent<TestSuite>();
  // Each row pairs a data key with the TestSuite member of the same name, so one loop can fill
  // them all. A new input needs a row here and an entry in the scene data.
  const std::pair<const char*, ComponentHandle TestSuite::*> fields[] = {
      {"input_moveSensitivity", &TestSuite::input_moveSensitivity},
      {"input_turnSpeed", &TestSuite::input_turnSpeed},
      {"input_forceAmount", &TestSuite::input_forceAmount},
      {"input_forceLimit", &TestSuite::input_forceLimit},
      {"input_friction", &TestSuite::input_friction},
      {"input_frictionNoTouch", &TestSuite::input_frictionNoTouch},
      {"input_minDragRequired", &TestSuite::input_minDragRequired},
      {"input_x_upperSize", &TestSuite::input_x_upperSize},
      {"input_x_lowerSize", &TestSuite::input_x_lowerSize},
      {"input_y_upperSize", &TestSuite::input_y_upperSize},
      {"input_y_lowerSize", &TestSuite::input_y_lowerSize},
      {"input_SizeUpper", &TestSuite::input_SizeUpper},
      {"input_SizeLower", &TestSuite::input_SizeLower},
      {"input_QualityIndex", &TestSuite::input_QualityIndex},
      {"input_TestLevel", &TestSuite::input_TestLevel},
  };
  // `suite.*member` selects the field that the row points at, and every one of them must refer to
  // an InputField.
  for (const auto& [name, member] : fields) suite.*member = WidgetAt<InputField>(scene, data, name);
  suite.totalScore = WidgetAt<Label>(scene, data, "totalScore");
  suite.averageScore = WidgetAt<Label>(scene, data, "averageScore");
  suite.adTestLog = WidgetAt<Label>(scene, data, "adTestLog");
  suite.uiButton = ObjectAt(scene, data, "uiButton");
  // The number of objects to hide is set by the data, and they are kept in the order listed.
  const DataNode hide = data["hideuiObjects"];
  for (size_t i = 0; i < hide.size(); ++i)
    suite.hideuiObjects.push_back(UiSceneData::ReadObject(scene, hide[i]).handle());
}
}  // namespace

void DevToolsObjects::ReadSwitches(Test_Manager& t, const DataNode& d) {
  // This list has to stay in step with the reads below: a switch added there needs its key here as
  // well.
  ScreenComponents::CheckKeys(
      d, {"_TEST_PLATFORM", "_PATH_MANAGER_MODE", "_CHARACTER_UNLOCK_TEST", "_OFFLINE_BONUSE_TEST", "_BOOST_COIN_TEST",
          "_BUILD_TYPE", "_FPS_TEST", "_BOTTOM_BANNER", "_AD_DEBUGGER", "_BUILD_TEST_TYPE", "TestFPS"});
  using TM = Test_Manager;
  // Each switch is passed with the name table of its own enum. Most share TestModeNames, but
  // _OFFLINE_BONUSE_TEST and _BOOST_COIN_TEST take OfflineTestModeNames.
  ReadEnum(d, "_TEST_PLATFORM", t._TEST_PLATFORM, TM::PlatformNames());
  ReadEnum(d, "_PATH_MANAGER_MODE", t._PATH_MANAGER_MODE, TM::TestModeNames());
  ReadEnum(d, "_CHARACTER_UNLOCK_TEST", t._CHARACTER_UNLOCK_TEST, TM::TestModeNames());
  ReadEnum(d, "_OFFLINE_BONUSE_TEST", t._OFFLINE_BONUSE_TEST, TM::OfflineTestModeNames());
  ReadEnum(d, "_BOOST_COIN_TEST", t._BOOST_COIN_TEST, TM::OfflineTestModeNames());
  ReadEnum(d, "_BUILD_TYPE", t._BUILD_TYPE, TM::BuildTypeNames());
  ReadEnum(d, "_FPS_TEST", t._FPS_TEST, TM::TestModeNames());
  ReadEnum(d, "_BOTTOM_BANNER", t._BOTTOM_BANNER, TM::TestModeNames());
  ReadEnum(d, "_AD_DEBUGGER", t._AD_DEBUGGER, TM::TestModeNames());
  ReadEnum(d, "_BUILD_TEST_TYPE", t._BUILD_TEST_TYPE, TM::BuildTestTypeNames());
  if (d.Has("TestFPS")) t.TestFPS = d["TestFPS"].AsInt();
}

void DevToolsObjects::RegisterActions() {
  SceneActions::Register("Test_Manager.FPS_Secreat_Click", OnManager(&Test_Manager::FPS_Secreat_Click));
  SceneActions::Register("Test_Manager.Test_Secreat_Click", OnManager(&Test_Manager::Test_Secreat_Click));
  SceneActions::Register("fpsDisplay.temp_FPS", OnManager(&fpsDisplay::temp_FPS));
  // All the panel's methods have the same signature, so a table can hold them and the loop below
  // wraps each in OnManager. The text is what scene data uses to name the action, so renaming a
  // method does not require renaming its key.
  const std::pair<const char*, void (TestSuite::*)()> panel[] = {
      {"TestSuite.ApplyData", &TestSuite::ApplyData},
      {"TestSuite.ShowCrossPromo", &TestSuite::ShowCrossPromo},
      {"TestSuite.HideCrossPromo", &TestSuite::HideCrossPromo},
      {"TestSuite.ApplyQuality", &TestSuite::ApplyQuality},
      {"TestSuite.ShowMediationSuite", &TestSuite::ShowMediationSuite},
      {"TestSuite.CharacterUnlock", &TestSuite::CharacterUnlock},
      {"TestSuite.GDPR_Dialog", &TestSuite::GDPR_Dialog},
      {"TestSuite.ApplyTestLevel", &TestSuite::ApplyTestLevel},
      {"TestSuite.EnableUIButton", &TestSuite::EnableUIButton},
      {"TestSuite.ToogleUI", &TestSuite::ToogleUI},
      {"TestSuite.ApplyTestData", &TestSuite::ApplyTestData},
      {"TestSuite.WriteData", &TestSuite::WriteData},
      {"TestSuite.SaveToDisk", &TestSuite::SaveToDisk},
      {"TestSuite.ApplyToController", &TestSuite::ApplyToController},
  };
  for (const auto& [name, method] : panel) SceneActions::Register(name, OnManager(method));
}

void DevToolsObjects::WireScreens(Scene& scene, const DataNode& data) {
  ScreenComponents::CheckKeys(data, {"Test_Manager", "fpsDisplay", "scrCounter_Test", "TestSuite"});
  // Test_Manager is not created here. Without a live one its block is skipped, and the other tools
  // are still built.
  if (Test_Manager* test = Test_Manager::instance) {
    const DataNode t = data["Test_Manager"];
    ScreenComponents::CheckKeys(t, {"fpsWindow", "environment_Btns", "secreat_FPS_Btns", "secreat_TestSuiteBtn"});
    test->fpsWindow = ObjectAt(scene, t, "fpsWindow");
    test->environment_Btns = ObjectAt(scene, t, "environment_Btns");
    test->secreat_FPS_Btns = ObjectAt(scene, t, "secreat_FPS_Btns");
    test->secreat_TestSuiteBtn = ObjectAt(scene, t, "secreat_TestSuiteBtn");
  }
  const DataNode f = data["fpsDisplay"];
  // The component is added first and receives its widgets afterwards, so code that runs while it
  // is being added sees these fields unset.
  auto& fps = scene.CreateObject("fpsDisplay").AddComponent<fpsDisplay>();
  fps.fpsWindow = ObjectAt(scene, f, "fpsWindow");
  fps.fpsText = WidgetAt<Label>(scene, f, "fpsText");
  const DataNode c = data["scrCounter_Test"];
  // On an object of its own: the label sits in the panel, which starts hidden.
  auto& counter = scene.CreateObject("scrCounter_Test").AddComponent<scrCounter_Test>();
  counter.text = WidgetAt<Label>(scene, c, "text");
  counter.number = c["number"].AsFloat();
  WirePanel(scene, data["TestSuite"]);
}
