#include "platform/storage/SecureSettings.h"

#include "platform/core/Log.h"
#include "platform/storage/SettingsDatabase.h"

namespace {
// Encrypted reads before the keys are installed give the fallback (and say so once).
SettingsStore* SecureForRead() {
  auto* db = SettingsDatabase::Current();
  if (!db) return nullptr;
  static bool warned = false;
  if (!db->hasKeys() && !warned) {
    warned = true;
    Log::Error("Encrypted settings were read before their keys were installed");
  }
  return db->hasKeys() ? &db->secure() : nullptr;
}
SettingsStore* SecureForWrite() {
  auto* db = SettingsDatabase::Current();
  return db ? &db->secure() : nullptr;
}
}  // namespace

void SecureSettings::SetKeys(const std::array<std::string, 5>& storeKeys) {
  if (auto* db = SettingsDatabase::Current()) db->InstallKeys(storeKeys);
}
bool SecureSettings::HasKeys() {
  auto* db = SettingsDatabase::Current();
  return db && db->hasKeys();
}
int SecureSettings::GetInt(const std::string& key, int fallback) {
  auto* s = SecureForRead();
  return s ? s->GetInt(key, fallback) : fallback;
}
float SecureSettings::GetFloat(const std::string& key, float fallback) {
  auto* s = SecureForRead();
  return s ? s->GetFloat(key, fallback) : fallback;
}
std::string SecureSettings::GetString(const std::string& key, const std::string& fallback) {
  auto* s = SecureForRead();
  return s ? s->GetString(key, fallback) : fallback;
}
void SecureSettings::SetInt(const std::string& key, int value) {
  if (auto* s = SecureForWrite()) s->Set(key, static_cast<int32_t>(value));
}
void SecureSettings::SetFloat(const std::string& key, float value) {
  if (auto* s = SecureForWrite()) s->Set(key, value);
}
void SecureSettings::SetString(const std::string& key, const std::string& value) {
  if (auto* s = SecureForWrite()) s->Set(key, value);
}
bool SecureSettings::HasKey(const std::string& key) {
  auto* s = SecureForRead();
  return s && s->HasKey(key);
}
void SecureSettings::DeleteKey(const std::string& key) {
  if (auto* s = SecureForWrite()) s->DeleteKey(key);
}
void SecureSettings::DeleteAll() {
  if (auto* s = SecureForWrite()) s->DeleteAll();
}
