/*
 * Logs the call by name and returns an empty string.
 */
#include "devtools/DevPanelStandIns.h"

#include "platform/core/Log.h"

std::string DevPanelStandIns::AdVariableTestLog() {
  Log::Info("Custom_AdNetwork.adTestLog");
  return {};
}
