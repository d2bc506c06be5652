#include "devtools/DevPanelStandIns.h"

#include "devtools/TestSuite.h"
#include "platform/core/Log.h"

void DevPanelStandIns::ShowCrossPromo(const CrossPromoLayout& l) {
  Log::Info("Custom_Marlet_CrossPromo.ShowCrossPromo x_upperSize=" + TestSuite::NumberText(l.x_upperSize) +
            " x_lowerSize=" + TestSuite::NumberText(l.x_lowerSize) + " y_upperSize=" +
            TestSuite::NumberText(l.y_upperSize) + " y_lowerSize=" + TestSuite::NumberText(l.y_lowerSize) +
            " sizeUppear=" + TestSuite::NumberText(l.sizeUppear) + " sizeLower=" + TestSuite::NumberText(l.sizeLower));
}

void DevPanelStandIns::HideCrossPromo() { Log::Info("Custom_Marlet_CrossPromo.HideCrossPromo"); }

void DevPanelStandIns::UnlockAllCharacters() { Log::Info("Inventory_Manager.CharacterUnlock"); }

std::string DevPanelStandIns::AdVariableTestLog() {
  Log::Info("Custom_AdNetwork.adTestLog");
  return {};
}
