/*
 * Sets which developer objects are visible when the scene wakes and counts taps on the two hidden
 * buttons. Awake applies the scene's switches; the click handlers later flip the frame-rate window
 * or show the panel's button. Object handles are resolved at each use, and one that finds no
 * object is passed over by SetShown and Flip.
 */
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
  // Counting from zero, taps 1 to 10 do nothing; the 11th and each later one flips the window, as
  // the counter is not reset.
  if (fpsClickCounter > kFpsTapsBeforeToggle) Flip(fpsWindow);
}

void Test_Manager::Test_Secreat_Click() {
  const XML_CONSTANTS* tuning = XML_CONSTANTS::instance;
  const bool testStatus = tuning && tuning->VARIABLE.TEST_STATUS != 0;
  if (Time::realtimeSinceStartup > kPanelTapWindow && !testStatus) return;
  ++testClickCounter;
  // Equality makes the 20th counted tap the one that shows the button. Taps refused above do not
  // count.
  if (testClickCounter == kPanelTaps) KelGlobal::CustomActive(scene().Get(secreat_TestSuiteBtn), true);
}

void Test_Manager::SetShown(ObjectHandle object, bool shown) {
  if (GameObject* o = scene().Get(object)) o->SetActive(shown);
}

void Test_Manager::Flip(ObjectHandle object) {
  if (GameObject* o = scene().Get(object)) o->SetActive(!o->activeSelf());
}

void Test_Manager::ExposeFields() {
  EXPOSE_ENUM(_TEST_PLATFORM, PlatformNames());
  EXPOSE_ENUM(_PATH_MANAGER_MODE, TestModeNames());
  EXPOSE_ENUM(_CHARACTER_UNLOCK_TEST, TestModeNames());
  EXPOSE_ENUM(_OFFLINE_BONUSE_TEST, OfflineTestModeNames());
  EXPOSE_ENUM(_BOOST_COIN_TEST, OfflineTestModeNames());
  EXPOSE_ENUM(_BUILD_TYPE, BuildTypeNames());
  EXPOSE_ENUM(_FPS_TEST, TestModeNames());
  EXPOSE_ENUM(_BOTTOM_BANNER, TestModeNames());
  EXPOSE_ENUM(_AD_DEBUGGER, TestModeNames());
  EXPOSE_ENUM(_BUILD_TEST_TYPE, BuildTestTypeNames());
  EXPOSE(TestFPS);
  EXPOSE(fpsClickCounter);
  EXPOSE(testClickCounter);
}
