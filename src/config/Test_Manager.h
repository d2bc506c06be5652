#pragma once
// Build-time developer switches set on the scene, which other parts of the game consult, and
// the two hidden tap sequences that reveal the frame-rate window and the developer panel's
// button.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/EnumNames.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectHandle.h"
#include "platform/core/SceneSingleton.h"

class Test_Manager : public SceneSingleton<Test_Manager> {
 public:
#define TEST_MANAGER_PLATFORM_MEMBERS(X) X(NONE) X(ANDROID) X(IOS) X(BOTH)
  BRIMFOLD_CLASS_ENUM(PLATFORM, int32_t, TEST_MANAGER_PLATFORM_MEMBERS, PlatformNames)
#define TEST_MANAGER_TESTMODE_MEMBERS(X) X(NONE) X(EDITOR) X(MOBILE) X(GLOBAL)
  BRIMFOLD_CLASS_ENUM(TESTMODE, int32_t, TEST_MANAGER_TESTMODE_MEMBERS, TestModeNames)
#define TEST_MANAGER_OFFLINE_TESTMODE_MEMBERS(X) \
  X(NONE) X(EDITOR_FORCED_ON) X(EDITOR_FORCED_OFF) X(MOBILE_FORCED_ON) X(MOBILE_FORCED_OFF)
  BRIMFOLD_CLASS_ENUM(OFFLINE_TESTMODE, int32_t, TEST_MANAGER_OFFLINE_TESTMODE_MEMBERS, OfflineTestModeNames)
#define TEST_MANAGER_BUILDTYPE_MEMBERS(X) X(NORMAL) X(VIDEO_BUILD)
  BRIMFOLD_CLASS_ENUM(BUILDTYPE, int32_t, TEST_MANAGER_BUILDTYPE_MEMBERS, BuildTypeNames)
#define TEST_MANAGER_BUILD_TEST_TYPE_MEMBERS(X) X(LIVE_BUILD) X(TEST_FLIGHT)
  BRIMFOLD_CLASS_ENUM(BUILD_TEST_TYPE, int32_t, TEST_MANAGER_BUILD_TEST_TYPE_MEMBERS, BuildTestTypeNames)

  static constexpr int32_t kFpsTapsBeforeToggle = 10;
  static constexpr int32_t kPanelTaps = 20;
  static constexpr double kPanelTapWindow = 3;  // seconds after start, unless TEST_STATUS is set

  PLATFORM _TEST_PLATFORM = PLATFORM::NONE;
  TESTMODE _PATH_MANAGER_MODE = TESTMODE::NONE;
  TESTMODE _CHARACTER_UNLOCK_TEST = TESTMODE::NONE;                // GLOBAL: every character starts unlocked
  OFFLINE_TESTMODE _OFFLINE_BONUSE_TEST = OFFLINE_TESTMODE::NONE;  // MOBILE_FORCED_ON 255, _OFF 0
  OFFLINE_TESTMODE _BOOST_COIN_TEST = OFFLINE_TESTMODE::NONE;
  BUILDTYPE _BUILD_TYPE = BUILDTYPE::NORMAL;  // VIDEO_BUILD: no tutorial, every character unlocked
  TESTMODE _FPS_TEST = TESTMODE::NONE;        // MOBILE or GLOBAL: the frame-rate window at start
  TESTMODE _BOTTOM_BANNER = TESTMODE::NONE;   // any value but NONE: no bottom banner at start
  TESTMODE _AD_DEBUGGER = TESTMODE::NONE;
  BUILD_TEST_TYPE _BUILD_TEST_TYPE = BUILD_TEST_TYPE::LIVE_BUILD;
  ObjectHandle fpsWindow, environment_Btns, secreat_FPS_Btns, secreat_TestSuiteBtn;
  int32_t TestFPS = 60;
  int32_t fpsClickCounter = 0;
  int32_t testClickCounter = 0;

  void Awake() override;

  // Bound to the two hidden buttons.
  void FPS_Secreat_Click();
  void Test_Secreat_Click();

  // What the switches mean to the parts that consult them: the store screens start with every
  // character unlocked and the test selection; the tutorial stays hidden in the video build.
  bool UnlocksEveryCharacter() const {
    return _BUILD_TYPE == BUILDTYPE::VIDEO_BUILD || _CHARACTER_UNLOCK_TEST == TESTMODE::GLOBAL;
  }
  bool IsVideoBuild() const { return _BUILD_TYPE == BUILDTYPE::VIDEO_BUILD; }

 private:
  // The switches are scene values: a new tuning record changes none of them.
  void OnXmlLoaded() {}
  void SetShown(ObjectHandle object, bool shown);
  void Flip(ObjectHandle object);
  void ExposeFields();

  Event<>::Subscription xmlLoaded;
};
