#include "economy/Coin_Earn_Manager.h"

#include "platform/core/Log.h"

void Coin_Earn_Manager::Reset() { Log::Info("Coin_Earn_Manager.Reset"); }
