/*
 * Builds the schema of the tuning record once, on first use.
 */
#include "config/CONSTATNS.h"

const RecordSchema<CONSTATNS>& CONSTATNS::Schema() {
  static const auto schema = BRIMFOLD_RECORD_SCHEMA(CONSTATNS, CONSTATNS_FIELDS);
  return schema;
}
