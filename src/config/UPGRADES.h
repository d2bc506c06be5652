#pragma once
// One upgradable item's price curve in the tuning record. Entries 0 to 3 of the record's list
// are the OFFLINE, COIN, FUEL and SPEED items.
#include <cstdint>
#include <string>

#include "platform/storage/RecordSchema.h"

struct UPGRADES {
  int32_t ITEM_ID = 0;
  std::string Name;
  float STARTING_COST = 0;
  float PRICE_MULTIPLIER = 0;
  float PRICE_POWER_FACTOR = 0;

  static const RecordSchema<UPGRADES>& Schema();
};
