#pragma once
// The player's progress: the level reached in every world, kept in the encrypted store where
// it only ever grows, the count of levels played through, and the flag the developer panel
// sets when it forces a level. The reached level of an extra world is its catalogue record's
// CurrentLevel.
#include <cstdint>

#include "level/LevelCatalogue.h"
#include "level/LevelState.h"
#include "platform/core/StateField.h"
#include "platform/storage/SettingKey.h"

class LevelProgress {
 public:
  using _WORLDTYPE = LevelCatalogue::_WORLDTYPE;

  // Level numbers start at 1 and counts at 0.
  static inline const SettingKey<int32_t> kCurrentLevel{"CurrentLevel", SettingStore::Encrypted, 1,
                                                        SettingBounds{.min = 1}};
  static inline const SettingKey<int32_t> kLevelPlayCounter{"levelPlayCounter", SettingStore::Encrypted, 0,
                                                            SettingBounds{.min = 0}};
  static inline const SettingKey<int32_t> kTestLevelApplied{"TestLevelApplied", SettingStore::Encrypted, 0};
  // One per extra world, after its name: "CHRISTMAS_CurrentLevel".
  static inline const SettingKey<int32_t> kWorldCurrentLevel{"{}_CurrentLevel", SettingStore::Encrypted, 1,
                                                             SettingBounds{.min = 1}};

  static constexpr StateField<&LevelState::levelPlayCounter> levelPlayCounter{};
  int32_t CurrentLevel = 1;      // reached in the NORMAL world
  int32_t TestLevelApplied = 0;  // 1 after the developer panel forced a level

  explicit LevelProgress(LevelCatalogue& worlds) : catalogue(worlds) {}

  void ReadData();
  // Saves the reached levels as the highest of the stored and the reached one.
  void WriteData() const;
  // The level reached in a world, in memory; 1 for a world the catalogue lacks.
  int32_t Reached(_WORLDTYPE type) const;
  void IncrementLevel(_WORLDTYPE type, int count);
  // The stored level reached in a world (1 for a world the catalogue lacks).
  int GetHighestUnlockedLevel(_WORLDTYPE type) const;

 private:
  // The stored reached level of an extra world.
  static SettingKey<int32_t> WorldKey(_WORLDTYPE type);

  LevelCatalogue& catalogue;
};
