#include "config/CHARACTERS.h"

const RecordSchema<CHARACTERS>& CHARACTERS::Schema() {
  static const auto schema = RecordSchema<CHARACTERS>("CHARACTERS")
                                 .Value("ID", &CHARACTERS::ID)
                                 .Enum("TYPE", &CHARACTERS::TYPE, CHARACTER_UNLOCKTYPE_Names())
                                 .Value("VIDEO_R", &CHARACTERS::VIDEO_R)
                                 .Value("COIN_R", &CHARACTERS::COIN_R);
  return schema;
}
