#pragma once
// One upgradable item's price curve in the tuning record. Entries 0 to 3 of the record's list
// are the OFFLINE, COIN, FUEL and SPEED items.
#include <cstdint>
#include <string>

#include "platform/storage/RecordFields.h"

// clang-format off
#define UPGRADES_FIELDS(VALUE, ENUM, LIST) \
  VALUE(int32_t, ITEM_ID, 0)               \
  VALUE(std::string, Name, {})             \
  VALUE(float, STARTING_COST, 0)           \
  VALUE(float, PRICE_MULTIPLIER, 0)        \
  VALUE(float, PRICE_POWER_FACTOR, 0)
// clang-format on

struct UPGRADES {
  BRIMFOLD_RECORD_MEMBERS(UPGRADES_FIELDS)

  static const RecordSchema<UPGRADES>& Schema();
};
