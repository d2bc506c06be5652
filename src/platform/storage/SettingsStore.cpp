/*
 * Looks values up by key and type, and records what changed for a later flush. Edits touch only
 * memory and the change record, which the flush reads and then resets.
 */
#include "platform/storage/SettingsStore.h"

std::optional<SettingsStore::Value> SettingsStore::Find(const std::string& key) const {
  const auto it = values.find(key);
  return it == values.end() ? std::nullopt : std::optional<Value>(it->second);
}

int32_t SettingsStore::GetInt(const std::string& key, int32_t fallback) const {
  const auto it = values.find(key);
  if (it == values.end()) return fallback;
  const auto* v = std::get_if<int32_t>(&it->second);
  return v ? *v : fallback;
}

float SettingsStore::GetFloat(const std::string& key, float fallback) const {
  const auto it = values.find(key);
  if (it == values.end()) return fallback;
  const auto* v = std::get_if<float>(&it->second);
  return v ? *v : fallback;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& fallback) const {
  const auto it = values.find(key);
  if (it == values.end()) return fallback;
  const auto* v = std::get_if<std::string>(&it->second);
  return v ? *v : fallback;
}

void SettingsStore::Set(const std::string& key, Value value) {
  auto it = values.find(key);
  // Type counts too: int 1 replaces float 1.0 as a change. A NaN never equals itself, so storing
  // it again is always a change.
  if (it != values.end() && it->second == value) return;
  values[key] = std::move(value);
  dirtyKeys.insert(key);
}

void SettingsStore::DeleteKey(const std::string& key) {
  // The key stays marked with no value behind it, which is how a deletion shows.
  if (values.erase(key) > 0) dirtyKeys.insert(key);
}

void SettingsStore::DeleteAll() {
  values.clear();
  // The clear flag covers earlier changes; keys set afterwards are recorded anew.
  dirtyKeys.clear();
  clearAll = true;
}
