#pragma once
// Calls of the developer panel into parts of the game that are still being built elsewhere:
// the cross-promotion layout, the character collection and the ad-network variable test's
// log. Each logs its call, so a panel press shows in the log until the real part lands.
#include <string>

struct CrossPromoLayout {
  float x_upperSize = 0, x_lowerSize = 0, y_upperSize = 0, y_lowerSize = 0, sizeUppear = 0, sizeLower = 0;
};

class DevPanelStandIns {
 public:
  // The cross-promotion component takes the layout, recomputes it and shows its rectangle.
  static void ShowCrossPromo(const CrossPromoLayout& layout);
  static void HideCrossPromo();
  // Every character unlocked and saved.
  static void UnlockAllCharacters();
  // The log the ad-network variable test keeps.
  static std::string AdVariableTestLog();
};
