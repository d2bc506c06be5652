#include "config/UPGRADES.h"

const RecordSchema<UPGRADES>& UPGRADES::Schema() {
  static const auto schema = RecordSchema<UPGRADES>("UPGRADES")
                                 .Value("ITEM_ID", &UPGRADES::ITEM_ID)
                                 .Value("Name", &UPGRADES::Name)
                                 .Value("STARTING_COST", &UPGRADES::STARTING_COST)
                                 .Value("PRICE_MULTIPLIER", &UPGRADES::PRICE_MULTIPLIER)
                                 .Value("PRICE_POWER_FACTOR", &UPGRADES::PRICE_POWER_FACTOR);
  return schema;
}
