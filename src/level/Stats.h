/*
 * Declares the lock table and palette as static members, readable without an instance and kept
 * across scenes. They are empty or default until Awake fills them, and changes to the flags reach
 * storage only through Write_Lock_Status.
 */
#pragma once
// Keeps the level lock table of the level sets with their display colours.
#include <cstdint>
#include <vector>

#include "platform/core/SceneSingleton.h"
#include "platform/math/Color.h"
#include "platform/storage/SettingKey.h"

class Stats : public SceneSingleton<Stats> {
 public:
  // One stored value per level: At(i) selects the entry by the level's index, counted from 0
  // across all sets.
  static inline const SettingKey<int32_t> kLevelLockStatus{"LevelLockStatus{}", SettingStore::Encrypted, 0};
  static inline const SettingKey<int32_t> kLastUnlockedLevel{"LastUnlockedLevel", SettingStore::Encrypted, 0,
                                                             SettingBounds{.min = 0}};

  static constexpr int32_t LEVEL_SET_COUNT = 5;
  static inline std::vector<int32_t> LEVEL_COUNT;  // levels per set
  static inline int32_t LEVELS_TOTAL = 0;
  // Holds LEVELS_TOTAL entries once Awake has run.
  static inline std::vector<int32_t> LevelLockStatus;  // 1 = unlocked
  static inline int32_t LastUnlockedLevel = 0;

  static inline std::vector<Color> LevelSetColors;
  static inline Color BackgroundColor{};
  static inline Color LockedColor{};
  static inline Color BlueColor{}, RedColor{}, LightGreyColor{}, BlackColor{}, PurpleColor{}, OrangeColor{};

  bool TESTMODE = false;  // unlock every level at start

  void Awake() override;

  static void ForceUnlock();
  static void Forcelock();
  static void Write_Lock_Status();
};
