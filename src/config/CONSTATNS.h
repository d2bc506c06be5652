#pragma once
// The game's tuning constants: advertising pacing, feature switches, haptic and input
// tuning, per-character unlock costs and economy-curve values. The live record is
// XML_CONSTANTS::instance->VARIABLE; the defaults below are what a tuning file that lacks a
// field yields. The list order is the element order of the record's XML form; a new field is
// one more line of the list (its member, default, element and QA name all follow from it).
#include <cstdint>
#include <vector>

#include "config/CHARACTERS.h"
#include "config/UPGRADES.h"
#include "platform/storage/RecordFields.h"

// clang-format off
#define CONSTATNS_FIELDS(VALUE, ENUM, LIST)     \
  VALUE(float, FUEL_BASE, 100.0f)               \
  VALUE(float, FUEL_MULTIPLIER, 1.0f)           \
  VALUE(float, FUEL_POWER_FACTOR, 1.3f)         \
  VALUE(float, FUEL_DECREASE_FACTOR, 1.0f)      \
  VALUE(float, FUEL_CONSUME_FACTOR, 1.0f)       \
  VALUE(float, local_fuel_Capacity, 1.0f)       \
  VALUE(float, SPEED_BASE, 1.0f)                \
  VALUE(float, SPEED_MULTIPLIER, 1.0f)          \
  VALUE(float, SPEED_POWER_FACTOR, 1.0f)        \
  VALUE(float, local_speed_factor, 1.0f)        \
  VALUE(float, COIN_BASE, 1.0f)                 \
  VALUE(float, COIN_MULTIPLIER, 1.0f)           \
  VALUE(float, COIN_POWER_FACTOR, 1.0f)         \
  VALUE(float, local_coin_factor, 1.0f)         \
  VALUE(float, OFFLINE_BASE, 10.0f)             \
  VALUE(float, OFFLINE_MULTIPLIER, 1.0f)        \
  VALUE(float, OFFLINE_POWER_FACTOR, 1.0f)      \
  VALUE(float, local_offline_factor, 1.0f)      \
  VALUE(int32_t, HIT_FEEDBACK, 0)               \
  VALUE(int32_t, RELOAD_BUTTON_STATUS, 0)       \
  VALUE(float, BORDER_ALPHA, 1.0f)              \
  VALUE(float, CLOUD_ALPHA, 25.0f)              \
  VALUE(float, CLOUD_VIBRANCE, 2.0f)            \
  VALUE(float, SWIPE_SPEED, 30.0f)              \
  VALUE(float, SWIPE_SENSITIVITY, 60.0f)        \
  VALUE(int32_t, DEFAULT_SENSITIVITY, 1)        \
  VALUE(float, MAX_CAMERA_FOV, 75.0f)           \
  VALUE(float, CONTINUE_PERCENTAGE, 0.4f)       \
  VALUE(int32_t, CONTINUE_FREQUENCY, 1)         \
  VALUE(int32_t, MIN_CUBE_MAGNETISM, 5)         \
  VALUE(float, BONUS_SCALE, 1.4f)               \
  VALUE(bool, COIN_BEIZER_ENABLED, true)        \
  VALUE(float, ANDROID_RESOLUTION_FACTOR, 1.0f) \
  VALUE(float, IOS_RESOLUTION_FACTOR, 1.0f)     \
  VALUE(float, TIMESTEP, 0.011f)                \
  VALUE(float, TIMESCALE, 1.1f)                 \
  VALUE(int32_t, BANNER_ENABLED, 0)             \
  VALUE(int32_t, CROSSPROMO_V2_ENABLED, 0)      \
  VALUE(int32_t, BOOST_POPUP_ENABLED, 0)        \
  VALUE(int32_t, GDPR_ENABLED, 0)               \
  VALUE(int32_t, FREQUENCY_TYPE, 0)             \
  VALUE(int32_t, FREQUENCY_NUMBER, 2)           \
  VALUE(float, FREQUENCY_DURATION, 60.0f)       \
  VALUE(int32_t, MIN_LEVEL_FOR_AD, 5)           \
  VALUE(int32_t, TEST_STATUS, 0)                \
  VALUE(int32_t, TEST_STATUS_UPGRADE, 0)        \
  VALUE(int32_t, FEEDBACK_BUTTON_STATUS, 0)     \
  LIST(UPGRADES, upgrades)                      \
  LIST(CHARACTERS, characters)
// clang-format on

struct CONSTATNS {
  BRIMFOLD_RECORD_MEMBERS(CONSTATNS_FIELDS)

  static const RecordSchema<CONSTATNS>& Schema();
};
