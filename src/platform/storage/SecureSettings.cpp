/*
 * Hands out the current database's encrypted store, logging and asserting when it is used before
 * its keys are installed.
 */
#include "platform/storage/SecureSettings.h"

#include <cassert>

#include "platform/core/Log.h"
#include "platform/storage/SettingsDatabase.h"

namespace {
// The database, complaining when its keys are missing.
SettingsDatabase* KeyedDatabase() {
  auto* db = SettingsDatabase::Current();
  if (db && !db->hasKeys()) {
    Log::Error("Encrypted settings were used before their keys were installed");
    assert(!"Encrypted settings used before their keys: pass EngineOptions::storeKeys");
  }
  return db;
}
}  // namespace

SettingsStore* SecureSettingsStores::ForRead() {
  auto* db = KeyedDatabase();
  // Null makes SettingsAccess return the caller's fallback.
  return db && db->hasKeys() ? &db->secure() : nullptr;
}

// Gives the store even without keys, so an early write is kept in memory instead of being dropped.
SettingsStore* SecureSettingsStores::ForWrite() {
  auto* db = KeyedDatabase();
  return db ? &db->secure() : nullptr;
}

bool SecureSettings::HasKeys() {
  auto* db = SettingsDatabase::Current();
  return db && db->hasKeys();
}
