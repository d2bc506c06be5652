#include "config/Test_Manager.h"

#include "config/XML_CONSTANTS.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "ui/KelGlobal.h"

void Test_Manager::Awake() {
  xmlLoaded = XML_CONSTANTS::on_XML_Loaded->Subscribe([this] { OnXmlLoaded(); });
  SetShown(fpsWindow, false);
  if (_FPS_TEST == TESTMODE::MOBILE || _FPS_TEST == TESTMODE::GLOBAL) SetShown(fpsWindow, true);
  if (_BUILD_TEST_TYPE == BUILD_TEST_TYPE::TEST_FLIGHT) {
    SetShown(secreat_TestSuiteBtn, true);
  } else if (_BUILD_TEST_TYPE == BUILD_TEST_TYPE::LIVE_BUILD) {
    SetShown(environment_Btns, false);
    SetShown(secreat_TestSuiteBtn, false);
  }
  ExposeFields();
}

void Test_Manager::FPS_Secreat_Click() {
  ++fpsClickCounter;
  if (fpsClickCounter > kFpsTapsBeforeToggle) Flip(fpsWindow);
}

void Test_Manager::Test_Secreat_Click() {
  const XML_CONSTANTS* tuning = XML_CONSTANTS::instance;
  const bool testStatus = tuning && tuning->VARIABLE.TEST_STATUS != 0;
  if (Time::realtimeSinceStartup > kPanelTapWindow && !testStatus) return;
  ++testClickCounter;
  if (testClickCounter == kPanelTaps) KelGlobal::CustomActive(scene().Get(secreat_TestSuiteBtn), true);
}

void Test_Manager::SetShown(ObjectHandle object, bool shown) {
  if (GameObject* o = scene().Get(object)) o->SetActive(shown);
}

void Test_Manager::Flip(ObjectHandle object) {
  if (GameObject* o = scene().Get(object)) o->SetActive(!o->activeSelf());
}

void Test_Manager::ExposeFields() {
  ExposeEnum("Test_Manager._TEST_PLATFORM", &_TEST_PLATFORM, PlatformNames());
  ExposeEnum("Test_Manager._PATH_MANAGER_MODE", &_PATH_MANAGER_MODE, TestModeNames());
  ExposeEnum("Test_Manager._CHARACTER_UNLOCK_TEST", &_CHARACTER_UNLOCK_TEST, TestModeNames());
  ExposeEnum("Test_Manager._OFFLINE_BONUSE_TEST", &_OFFLINE_BONUSE_TEST, OfflineTestModeNames());
  ExposeEnum("Test_Manager._BOOST_COIN_TEST", &_BOOST_COIN_TEST, OfflineTestModeNames());
  ExposeEnum("Test_Manager._BUILD_TYPE", &_BUILD_TYPE, BuildTypeNames());
  ExposeEnum("Test_Manager._FPS_TEST", &_FPS_TEST, TestModeNames());
  ExposeEnum("Test_Manager._BOTTOM_BANNER", &_BOTTOM_BANNER, TestModeNames());
  ExposeEnum("Test_Manager._AD_DEBUGGER", &_AD_DEBUGGER, TestModeNames());
  ExposeEnum("Test_Manager._BUILD_TEST_TYPE", &_BUILD_TEST_TYPE, BuildTestTypeNames());
  Expose("Test_Manager.TestFPS", &TestFPS);
  Expose("Test_Manager.fpsClickCounter", &fpsClickCounter);
  Expose("Test_Manager.testClickCounter", &testClickCounter);
}
