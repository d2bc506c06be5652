#pragma once
// The game's tuning constants: advertising pacing, feature switches, haptic and input
// tuning, per-character unlock costs and economy-curve values. The live record is
// XML_CONSTANTS::instance->VARIABLE; the defaults below are what a tuning file that lacks a
// field yields. The member order is the element order of the record's XML form.
#include <cstdint>
#include <vector>

#include "config/CHARACTERS.h"
#include "config/UPGRADES.h"
#include "platform/storage/RecordSchema.h"

struct CONSTATNS {
  float FUEL_BASE = 100.0f;
  float FUEL_MULTIPLIER = 1.0f;
  float FUEL_POWER_FACTOR = 1.3f;
  float FUEL_DECREASE_FACTOR = 1.0f;
  float FUEL_CONSUME_FACTOR = 1.0f;
  float local_fuel_Capacity = 1.0f;
  float SPEED_BASE = 1.0f;
  float SPEED_MULTIPLIER = 1.0f;
  float SPEED_POWER_FACTOR = 1.0f;
  float local_speed_factor = 1.0f;
  float COIN_BASE = 1.0f;
  float COIN_MULTIPLIER = 1.0f;
  float COIN_POWER_FACTOR = 1.0f;
  float local_coin_factor = 1.0f;
  float OFFLINE_BASE = 10.0f;
  float OFFLINE_MULTIPLIER = 1.0f;
  float OFFLINE_POWER_FACTOR = 1.0f;
  float local_offline_factor = 1.0f;
  int32_t HIT_FEEDBACK = 0;
  int32_t RELOAD_BUTTON_STATUS = 0;
  float BORDER_ALPHA = 1.0f;
  float CLOUD_ALPHA = 25.0f;
  float CLOUD_VIBRANCE = 2.0f;
  float SWIPE_SPEED = 30.0f;
  float SWIPE_SENSITIVITY = 60.0f;
  int32_t DEFAULT_SENSITIVITY = 1;
  float MAX_CAMERA_FOV = 75.0f;
  float CONTINUE_PERCENTAGE = 0.4f;
  int32_t CONTINUE_FREQUENCY = 1;
  int32_t MIN_CUBE_MAGNETISM = 5;
  float BONUS_SCALE = 1.4f;
  bool COIN_BEIZER_ENABLED = true;
  float ANDROID_RESOLUTION_FACTOR = 1.0f;
  float IOS_RESOLUTION_FACTOR = 1.0f;
  float TIMESTEP = 0.011f;
  float TIMESCALE = 1.1f;
  int32_t BANNER_ENABLED = 0;
  int32_t CROSSPROMO_V2_ENABLED = 0;
  int32_t BOOST_POPUP_ENABLED = 0;
  int32_t GDPR_ENABLED = 0;
  int32_t FREQUENCY_TYPE = 0;
  int32_t FREQUENCY_NUMBER = 2;
  float FREQUENCY_DURATION = 60.0f;
  int32_t MIN_LEVEL_FOR_AD = 5;
  int32_t TEST_STATUS = 0;
  int32_t TEST_STATUS_UPGRADE = 0;
  int32_t FEEDBACK_BUTTON_STATUS = 0;
  std::vector<UPGRADES> upgrades;
  std::vector<CHARACTERS> characters;

  static const RecordSchema<CONSTATNS>& Schema();
};
