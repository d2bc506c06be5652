#include "platform/storage/SecureSettings.h"

#include "platform/core/Log.h"
#include "platform/storage/SettingsDatabase.h"

SettingsStore* SecureSettingsStores::ForRead() {
  auto* db = SettingsDatabase::Current();
  if (!db) return nullptr;
  static bool warned = false;
  if (!db->hasKeys() && !warned) {
    warned = true;
    Log::Error("Encrypted settings were read before their keys were installed");
  }
  return db->hasKeys() ? &db->secure() : nullptr;
}

SettingsStore* SecureSettingsStores::ForWrite() {
  auto* db = SettingsDatabase::Current();
  return db ? &db->secure() : nullptr;
}

void SecureSettings::SetKeys(const std::array<std::string, 5>& storeKeys) {
  if (auto* db = SettingsDatabase::Current()) db->InstallKeys(storeKeys);
}

bool SecureSettings::HasKeys() {
  auto* db = SettingsDatabase::Current();
  return db && db->hasKeys();
}
