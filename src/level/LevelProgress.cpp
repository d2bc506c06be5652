#include "level/LevelProgress.h"

#include <algorithm>

SettingKey<int32_t> LevelProgress::WorldKey(_WORLDTYPE type) {
  return kWorldCurrentLevel.At(LevelCatalogue::WorldName(type));
}

void LevelProgress::ReadData() {
  // A damaged stored level is written back as read, so later readers (the level select) find
  // it sound and the warning is logged once.
  auto readRepaired = [](const SettingKey<int32_t>& key) {
    const int32_t v = key.Get();
    if (key.Exists()) key.Set(v);
    return v;
  };
  for (auto& w : catalogue.extraWorlds) w.CurrentLevel = readRepaired(WorldKey(w.worldName));
  CurrentLevel = readRepaired(kCurrentLevel);
  levelPlayCounter = kLevelPlayCounter.Get();
  TestLevelApplied = kTestLevelApplied.GetOr(TestLevelApplied);
}

void LevelProgress::WriteData() const {
  // Replaying or reloading an older level lowers the reached level in memory, never the
  // saved value.
  auto keepHighest = [](const SettingKey<int32_t>& key, int32_t reached) { key.Set(std::max(reached, key.Get())); };
  keepHighest(kCurrentLevel, CurrentLevel);
  kLevelPlayCounter.Set(levelPlayCounter);
  kTestLevelApplied.Set(TestLevelApplied);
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
  if (type == _WORLDTYPE::NORMAL) return kCurrentLevel.Get();
  if (!catalogue.Has(type)) return 1;
  return WorldKey(type).Get();
}
