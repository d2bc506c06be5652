#pragma once
// Calls of the developer panel into parts of the game that are still being built elsewhere:
// the ad-network variable test's log. Each logs its call, so a panel press shows in the
// log until the real part lands.
#include <string>

class DevPanelStandIns {
 public:
  // The log the ad-network variable test keeps.
  static std::string AdVariableTestLog();
};
