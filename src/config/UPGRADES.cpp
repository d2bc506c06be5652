/*
 * Builds the record's schema on first use and returns the same one afterwards.
 */
#include "config/UPGRADES.h"

const RecordSchema<UPGRADES>& UPGRADES::Schema() {
  static const auto schema = BRIMFOLD_RECORD_SCHEMA(UPGRADES, UPGRADES_FIELDS);
  return schema;
}
