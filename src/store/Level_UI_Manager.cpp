#include "store/Level_UI_Manager.h"

#include "platform/core/Log.h"

void Level_UI_Manager::RefreshLevel_UI() { Log::Info("Level_UI_Manager.RefreshLevel_UI"); }
