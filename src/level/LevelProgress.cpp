#include "level/LevelProgress.h"

#include <algorithm>

SettingKey<int32_t> LevelProgress::WorldKey(_WORLDTYPE type) {
  return Keys::worldCurrentLevel.At(LevelCatalogue::WorldName(type));
}

void LevelProgress::ReadData() {
  for (auto& w : catalogue.extraWorlds) w.CurrentLevel = WorldKey(w.worldName).Get();
  CurrentLevel = Keys::CurrentLevel.Get();
  levelPlayCounter = Keys::levelPlayCounter.Get();
  TestLevelApplied = Keys::TestLevelApplied.GetOr(TestLevelApplied);
}

void LevelProgress::WriteData() const {
  // Replaying or reloading an older level lowers the reached level in memory, never the
  // saved value.
  auto keepHighest = [](const SettingKey<int32_t>& key, int32_t reached) { key.Set(std::max(reached, key.Get())); };
  keepHighest(Keys::CurrentLevel, CurrentLevel);
  Keys::levelPlayCounter.Set(levelPlayCounter);
  Keys::TestLevelApplied.Set(TestLevelApplied);
  for (const auto& w : catalogue.extraWorlds) keepHighest(WorldKey(w.worldName), w.CurrentLevel);
}

int32_t LevelProgress::Reached(_WORLDTYPE type) const {
  if (type == _WORLDTYPE::NORMAL) return CurrentLevel;
  const auto* w = catalogue.Find(type);
  return w ? w->CurrentLevel : 1;
}

void LevelProgress::IncrementLevel(_WORLDTYPE type, int count) {
  if (type == _WORLDTYPE::NORMAL)
    CurrentLevel += count;
  else if (auto* w = catalogue.Find(type))
    w->CurrentLevel += count;
}

int LevelProgress::GetHighestUnlockedLevel(_WORLDTYPE type) const {
  if (type == _WORLDTYPE::NORMAL) return Keys::CurrentLevel.Get();
  if (!catalogue.Has(type)) return 1;
  return WorldKey(type).Get();
}
