#pragma once
// Build-time developer switches set on the scene, which other parts of the game consult.
// Only the banner switch exists so far; the developer test panel brings the others.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/SceneSingleton.h"

class Test_Manager : public SceneSingleton<Test_Manager> {
 public:
  enum class TESTMODE : int32_t { NONE = 0, EDITOR = 1, MOBILE = 2, GLOBAL = 3 };

  TESTMODE _BOTTOM_BANNER = TESTMODE::NONE;  // any value but NONE: no bottom banner at start

  void Awake() override;

  static std::vector<std::string> TestModeNames() { return {"NONE", "EDITOR", "MOBILE", "GLOBAL"}; }

 private:
  // The switches are scene values: a new tuning record changes none of them.
  void OnXmlLoaded() {}

  Event<>::Subscription xmlLoaded;
};
