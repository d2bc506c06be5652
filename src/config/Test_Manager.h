#pragma once
// Build-time developer switches set on the scene, which other parts of the game consult.
// The banner and the character-unlock switches exist so far; the developer test panel brings
// the others.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/SceneSingleton.h"

class Test_Manager : public SceneSingleton<Test_Manager> {
 public:
  enum class TESTMODE : int32_t { NONE = 0, EDITOR = 1, MOBILE = 2, GLOBAL = 3 };

  enum class BUILDTYPE : int32_t { NORMAL = 0, VIDEO_BUILD = 1 };

  TESTMODE _BOTTOM_BANNER = TESTMODE::NONE;          // any value but NONE: no bottom banner at start
  TESTMODE _CHARACTER_UNLOCK_TEST = TESTMODE::NONE;  // GLOBAL: every character starts unlocked
  BUILDTYPE _BUILD_TYPE = BUILDTYPE::NORMAL;         // VIDEO_BUILD: every character unlocked too

  // The store screens start with every character unlocked and the test selection.
  bool UnlocksEveryCharacter() const {
    return _BUILD_TYPE == BUILDTYPE::VIDEO_BUILD || _CHARACTER_UNLOCK_TEST == TESTMODE::GLOBAL;
  }

  void Awake() override;

  static std::vector<std::string> TestModeNames() { return {"NONE", "EDITOR", "MOBILE", "GLOBAL"}; }
  static std::vector<std::string> BuildTypeNames() { return {"NORMAL", "VIDEO_BUILD"}; }

 private:
  // The switches are scene values: a new tuning record changes none of them.
  void OnXmlLoaded() {}

  Event<>::Subscription xmlLoaded;
};
