#pragma once
// The class-wide values of the game's config classes for one engine (see EnginePart): each class
// reads and writes them under its own names, and every engine starts from the defaults written here.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/EnginePart.h"
#include "platform/core/Event.h"

class CONSTATNS;

struct ConfigState : EnginePart<ConfigState> {
  // Custom_RemoteConfig
  Event<> on_Config_Loaded;  // for listeners that want it; nothing raises it
  // XML_CONSTANTS
  int32_t lastCheckedVerion = 1;  // version last confirmed by the server
  Event<> on_XML_Loaded;
  std::vector<std::pair<std::string, std::function<void(CONSTATNS&)>>> recordOverlays;
};
