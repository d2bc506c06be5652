#pragma once
// One character's unlock cost in the tuning record, matched to the carousel's characters by
// position (ID is carried, not consulted).
#include <cstdint>

#include "config/CHARACTER_UNLOCKTYPE.h"
#include "platform/storage/RecordSchema.h"

struct CHARACTERS {
  int32_t ID = 0;
  CHARACTER_UNLOCKTYPE TYPE = CHARACTER_UNLOCKTYPE::COINS;
  int32_t VIDEO_R = 0;
  float COIN_R = 0;

  static const RecordSchema<CHARACTERS>& Schema();
};
