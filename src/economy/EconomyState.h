#pragma once
// The class-wide values of the game's economy classes for one engine (see EnginePart): each class
// reads and writes them under its own names, and every engine starts from the defaults written here.
#include <cstdint>

#include "platform/core/EnginePart.h"

struct EconomyState : EnginePart<EconomyState> {
  // Booster_Manager
  bool boosterInQueue = true;  // the offer still waits in the start-up queue
  // Coin_Earn_Manager
  int32_t TotalEarnCounter = 0;   // free doubles used; stored
  bool isFreeDoubleEarn = false;  // the next double is free
  bool wasActive = false;         // the window was shown in this run
  // Continue_Manager
  bool isCancelPressed = false;      // the last offer was declined
  bool isFreeRevive = false;         // the next continue is free
  int32_t TotalContinueCounter = 0;  // free continues used; stored
  // Inventory_Manager
  float coinCount = 0;          // the balance; the only authoritative value
  float dispaly_coinCount = 0;  // what the labels show while a count-up runs
  // Offline_Manager
  bool offlineInQueue = true;  // the window still waits in the start-up queue
};
