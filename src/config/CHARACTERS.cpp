/*
 * Builds the schema of a character record once, on first use.
 */
#include "config/CHARACTERS.h"

const RecordSchema<CHARACTERS>& CHARACTERS::Schema() {
  static const auto schema = BRIMFOLD_RECORD_SCHEMA(CHARACTERS, CHARACTERS_FIELDS);
  return schema;
}
