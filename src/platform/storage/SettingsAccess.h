#pragma once
// The typed key-value interface shared by the plain and the encrypted stored settings.
// `Stores` names where reads and writes go: `Stores::ForRead()` and `Stores::ForWrite()`
// return the store, or null when there is none (reads then give the fallback, writes are
// dropped).
#include <string>

#include "platform/storage/SettingsStore.h"

template <class Stores>
class SettingsAccess {
 public:
  static int GetInt(const std::string& key, int fallback = 0) {
    auto* s = Stores::ForRead();
    return s ? s->GetInt(key, fallback) : fallback;
  }
  static float GetFloat(const std::string& key, float fallback = 0) {
    auto* s = Stores::ForRead();
    return s ? s->GetFloat(key, fallback) : fallback;
  }
  static std::string GetString(const std::string& key, const std::string& fallback = "") {
    auto* s = Stores::ForRead();
    return s ? s->GetString(key, fallback) : fallback;
  }
  static bool HasKey(const std::string& key) {
    auto* s = Stores::ForRead();
    return s && s->HasKey(key);
  }
  static void SetInt(const std::string& key, int value) { Write(key, static_cast<int32_t>(value)); }
  static void SetFloat(const std::string& key, float value) { Write(key, value); }
  static void SetString(const std::string& key, const std::string& value) { Write(key, value); }
  static void DeleteKey(const std::string& key) {
    if (auto* s = Stores::ForWrite()) s->DeleteKey(key);
  }
  static void DeleteAll() {
    if (auto* s = Stores::ForWrite()) s->DeleteAll();
  }

 private:
  static void Write(const std::string& key, SettingsStore::Value value) {
    if (auto* s = Stores::ForWrite()) s->Set(key, std::move(value));
  }
};
