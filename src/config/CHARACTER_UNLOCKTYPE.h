#pragma once
// How a character of the carousel is unlocked. The carousel's Character_Item names this type
// UNLOCKTYPE; it lives here so that the tuning record can carry it without the store screens.
#include <cstdint>

#include "platform/core/EnumNames.h"

#define CHARACTER_UNLOCKTYPE_MEMBERS(X) X(COINS) X(VIDEOS) X(SOCIAL) X(FREE) X(RETENTION) X(DELETED)
BRIMFOLD_ENUM(CHARACTER_UNLOCKTYPE, int32_t, CHARACTER_UNLOCKTYPE_MEMBERS)
