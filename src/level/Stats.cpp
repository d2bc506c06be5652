/*
 * Fills the shared lock table and colours at start-up and writes lock changes back to the
 * settings. Awake first sizes the table from the set sizes, then lays the stored flags over the
 * defaults; the force methods change the whole table and save it.
 */
#include "level/Stats.h"

#include <numeric>
#include <string>

#include "platform/core/Log.h"
#include "ui/KelGlobal.h"

void Stats::Awake() {
  LEVEL_COUNT = {15, 15, 15, 45, 0};
  // Emptied first, so a repeated Awake does not add the colours twice.
  LevelSetColors->clear();
  for (const char* hex : {"9f9b9f", "5b5b5b", "975db5", "f38f0b", "b3d3ab", "D5A763FF"})
    LevelSetColors->push_back(KelGlobal::HexToColor(hex));
  BackgroundColor = KelGlobal::HexToColor("EBEBEBFF");
  LockedColor = KelGlobal::HexToColor("D0D0D0FF");
  BlueColor = KelGlobal::HexToColor("2b8dc1");
  RedColor = KelGlobal::HexToColor("f44f5c");
  LightGreyColor = KelGlobal::HexToColor("9f9b9f");
  BlackColor = KelGlobal::HexToColor("5b5b5b");
  PurpleColor = KelGlobal::HexToColor("975db5");
  OrangeColor = KelGlobal::HexToColor("f38f0b");

  // 15 + 15 + 15 + 45 + 0 = 90 levels.
  LEVELS_TOTAL = std::accumulate(LEVEL_COUNT->begin(), LEVEL_COUNT->end(), 0);
  LevelLockStatus->assign(static_cast<size_t>(LEVELS_TOTAL), 0);
  if (LEVELS_TOTAL > 0) LevelLockStatus[0] = 1;
  // Starts at 1, so the first level is open after loading whatever was stored.
  for (int32_t i = 1; i < LEVELS_TOTAL; ++i)
    LevelLockStatus[static_cast<size_t>(i)] = kLevelLockStatus.At(i).GetOr(LevelLockStatus[static_cast<size_t>(i)]);
  LastUnlockedLevel = kLastUnlockedLevel.Get();
  Log::Info("Total Levels " + std::to_string(LEVELS_TOTAL));
  // Needs the table at full size, and saves the unlocking too.
  if (TESTMODE) ForceUnlock();

  EXPOSE(TESTMODE);
  EXPOSE(LEVELS_TOTAL);
  EXPOSE(LastUnlockedLevel);
  EXPOSE(LevelLockStatus);
  EXPOSE(LEVEL_COUNT);
}

void Stats::ForceUnlock() {
  for (auto& flag : LevelLockStatus) flag = 1;
  LastUnlockedLevel = LEVELS_TOTAL;
  Write_Lock_Status();
}

void Stats::Forcelock() {
  for (auto& flag : LevelLockStatus) flag = 0;
  LastUnlockedLevel = 0;
  Write_Lock_Status();
}

void Stats::Write_Lock_Status() {
  kLastUnlockedLevel.Set(LastUnlockedLevel);
  for (size_t i = 0; i < LevelLockStatus->size(); ++i)
    kLevelLockStatus.At(static_cast<int64_t>(i)).Set(LevelLockStatus[i]);
}
