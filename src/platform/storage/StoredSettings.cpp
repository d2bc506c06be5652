#include "platform/storage/StoredSettings.h"

#include "platform/storage/SettingsDatabase.h"

namespace {
SettingsStore* Plain() {
  auto* db = SettingsDatabase::Current();
  return db ? &db->plain() : nullptr;
}

}  // namespace

int StoredSettings::GetInt(const std::string& key, int fallback) {
  auto* s = Plain();
  return s ? s->GetInt(key, fallback) : fallback;
}
float StoredSettings::GetFloat(const std::string& key, float fallback) {
  auto* s = Plain();
  return s ? s->GetFloat(key, fallback) : fallback;
}
std::string StoredSettings::GetString(const std::string& key, const std::string& fallback) {
  auto* s = Plain();
  return s ? s->GetString(key, fallback) : fallback;
}
void StoredSettings::SetInt(const std::string& key, int value) {
  if (auto* s = Plain()) s->Set(key, static_cast<int32_t>(value));
}
void StoredSettings::SetFloat(const std::string& key, float value) {
  if (auto* s = Plain()) s->Set(key, value);
}
void StoredSettings::SetString(const std::string& key, const std::string& value) {
  if (auto* s = Plain()) s->Set(key, value);
}
bool StoredSettings::HasKey(const std::string& key) {
  auto* s = Plain();
  return s && s->HasKey(key);
}
void StoredSettings::DeleteKey(const std::string& key) {
  if (auto* s = Plain()) s->DeleteKey(key);
}
void StoredSettings::DeleteAll() {
  if (auto* s = Plain()) s->DeleteAll();
}
void StoredSettings::Save() {
  if (auto* db = SettingsDatabase::Current()) db->Flush();
}
