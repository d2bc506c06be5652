/*
 * Looks up the current database on each call; without one, Save does nothing.
 */
#include "platform/storage/StoredSettings.h"

#include "platform/storage/SettingsDatabase.h"

SettingsStore* PlainSettingsStores::ForRead() {
  auto* db = SettingsDatabase::Current();
  return db ? &db->plain() : nullptr;
}

void StoredSettings::Save() {
  if (auto* db = SettingsDatabase::Current()) db->Flush();
}
