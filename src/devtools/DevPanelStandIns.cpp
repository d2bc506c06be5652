#include "devtools/DevPanelStandIns.h"

#include "platform/core/Log.h"

void DevPanelStandIns::UnlockAllCharacters() { Log::Info("Inventory_Manager.CharacterUnlock"); }

std::string DevPanelStandIns::AdVariableTestLog() {
  Log::Info("Custom_AdNetwork.adTestLog");
  return {};
}
