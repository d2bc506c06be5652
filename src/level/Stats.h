/*
 * Declares handles onto fields held in LevelState rather than in the object, which is why the
 * static methods can change the lock table without an instance. Awake must have sized the table
 * before they are called, since they walk its present length.
 */
#pragma once
// Keeps the level lock table of the level sets with their display colours.
#include <cstdint>
#include <vector>

#include "level/LevelState.h"
#include "platform/core/SceneSingleton.h"
#include "platform/core/StateField.h"
#include "platform/math/Color.h"
#include "platform/storage/SettingKey.h"

class Stats : public SceneSingleton<Stats> {
 public:
  // One setting per level, reached with At(index); 0 is locked and 1 is open.
  static inline const SettingKey<int32_t> kLevelLockStatus{"LevelLockStatus{}", SettingStore::Encrypted, 0};
  static inline const SettingKey<int32_t> kLastUnlockedLevel{"LastUnlockedLevel", SettingStore::Encrypted, 0,
                                                             SettingBounds{.min = 0}};

  // Must agree with the number of entries Awake puts in LEVEL_COUNT.
  static constexpr int32_t LEVEL_SET_COUNT = 5;
  static constexpr StateField<&LevelState::LEVEL_COUNT> LEVEL_COUNT{};
  // The sum of LEVEL_COUNT and the length of LevelLockStatus.
  static constexpr StateField<&LevelState::LEVELS_TOTAL> LEVELS_TOTAL{};
  static constexpr StateField<&LevelState::LevelLockStatus> LevelLockStatus{};
  static constexpr StateField<&LevelState::LastUnlockedLevel> LastUnlockedLevel{};

  static constexpr StateField<&LevelState::LevelSetColors> LevelSetColors{};
  static constexpr StateField<&LevelState::BackgroundColor> BackgroundColor{};
  static constexpr StateField<&LevelState::LockedColor> LockedColor{};
  static constexpr StateField<&LevelState::BlueColor> BlueColor{};
  static constexpr StateField<&LevelState::RedColor> RedColor{};
  static constexpr StateField<&LevelState::LightGreyColor> LightGreyColor{};
  static constexpr StateField<&LevelState::BlackColor> BlackColor{};
  static constexpr StateField<&LevelState::PurpleColor> PurpleColor{};
  static constexpr StateField<&LevelState::OrangeColor> OrangeColor{};

  // Read once in Awake, so setting it later has no effect until the next Awake.
  bool TESTMODE = false;  // unlock every level at start

  void Awake() override;

  static void ForceUnlock();
  static void Forcelock();
  static void Write_Lock_Status();
};
