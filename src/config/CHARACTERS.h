#pragma once
// One character's unlock cost in the tuning record, matched to the carousel's characters by
// position (ID is carried, not consulted).
#include <cstdint>

#include "config/CHARACTER_UNLOCKTYPE.h"
#include "platform/storage/RecordFields.h"

// clang-format off
#define CHARACTERS_FIELDS(VALUE, ENUM, LIST)                                                  \
  VALUE(int32_t, ID, 0)                                                                       \
  ENUM(CHARACTER_UNLOCKTYPE, TYPE, CHARACTER_UNLOCKTYPE::COINS, CHARACTER_UNLOCKTYPE_Names()) \
  VALUE(int32_t, VIDEO_R, 0)                                                                  \
  VALUE(float, COIN_R, 0)
// clang-format on

struct CHARACTERS {
  BRIMFOLD_RECORD_MEMBERS(CHARACTERS_FIELDS)

  static const RecordSchema<CHARACTERS>& Schema();
};
