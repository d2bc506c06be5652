#pragma once
// A stored setting declared once: its key, its store (plain or encrypted), its type and its
// default. Every read and write of the key goes through its declaration, so no key string is
// written twice:
//
//   inline const SettingKey<int32_t> kHaptic{"isHaptic", SettingStore::Plain, 1};
//   bool on = kHaptic.Get() == 1;   kHaptic.Set(0);
//
// Integer settings may carry bounds: a stored value outside them reads clamped, with one log
// line, so a damaged or edited save cannot push the game out of its range:
//
//   inline const SettingKey<int32_t> kReached{"reachedLevel", SettingStore::Encrypted, 1, SettingBounds{.min = 1}};
//
// A key family (an index or a world name inside the key) is declared with a pattern in which
// "{}" stands for the part that varies; At() gives the key of one member:
//
//   inline const SettingKey<int32_t> kLevelLock{"LevelLockStatus{}", SettingStore::Encrypted, 0};
//   kLevelLock.At(3).Get();   // key "LevelLockStatus3"
//
// Every declaration is listed in SettingKeys::All() (names, stores, types, defaults), which the
// tests use to check that no two declarations share a key.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/storage/SecureSettings.h"
#include "platform/storage/StoredSettings.h"

enum class SettingStore { Plain, Encrypted };

// The range of an integer setting; either end may be left open.
struct SettingBounds {
  int32_t min = std::numeric_limits<int32_t>::min();
  int32_t max = std::numeric_limits<int32_t>::max();
};

struct SettingKeyInfo {
  std::string pattern;
  SettingStore store;
  const char* type;  // "int", "float" or "string"
  std::string fallback;
};

class SettingKeys {
 public:
  static const std::vector<SettingKeyInfo>& All() { return Registry(); }
  static void Register(SettingKeyInfo info) { Registry().push_back(std::move(info)); }
  // Logs that a stored value lay outside its bounds and was clamped.
  static void ReportClamped(const std::string& key, int64_t stored, int64_t used);

 private:
  static std::vector<SettingKeyInfo>& Registry();
};

template <class T>
class SettingKey {
  static_assert(std::is_same_v<T, int32_t> || std::is_same_v<T, float> || std::is_same_v<T, std::string>,
                "stored settings hold int32_t, float or std::string");

 public:
  using Bounds = SettingBounds;

  SettingKey(std::string key, SettingStore where, T defaultValue, std::optional<Bounds> range = std::nullopt)
      : name(std::move(key)), storeKind(where), fallback(std::move(defaultValue)), bounds(range) {
    SettingKeys::Register({name, storeKind, TypeName(), FallbackText()});
  }

  const std::string& key() const { return name; }
  SettingStore store() const { return storeKind; }
  const T& defaultValue() const { return fallback; }

  // The stored value, or the declared default when the key is absent.
  T Get() const { return GetOr(fallback); }
  // The stored value, or `otherwise` when the key is absent (a value the scene already set).
  T GetOr(const T& otherwise) const {
    T value = storeKind == SettingStore::Plain ? Read<StoredSettings>(otherwise) : Read<SecureSettings>(otherwise);
    if constexpr (std::is_same_v<T, int32_t>) value = Clamp(value);
    return value;
  }
  void Set(const T& value) const {
    if (storeKind == SettingStore::Plain)
      Write<StoredSettings>(value);
    else
      Write<SecureSettings>(value);
  }
  bool Exists() const {
    return storeKind == SettingStore::Plain ? StoredSettings::HasKey(name) : SecureSettings::HasKey(name);
  }
  void Delete() const {
    if (storeKind == SettingStore::Plain)
      StoredSettings::DeleteKey(name);
    else
      SecureSettings::DeleteKey(name);
  }

  // The member of a key family whose varying part is `part`.
  SettingKey At(const std::string& part) const { return SettingKey(Substitute(part), storeKind, fallback, bounds, 0); }
  SettingKey At(int64_t index) const { return At(std::to_string(index)); }

 private:
  // An unlisted member of a family.
  SettingKey(std::string key, SettingStore where, T defaultValue, std::optional<Bounds> range, int)
      : name(std::move(key)), storeKind(where), fallback(std::move(defaultValue)), bounds(range) {}

  template <class Access>
  T Read(const T& otherwise) const {
    if constexpr (std::is_same_v<T, int32_t>)
      return Access::GetInt(name, otherwise);
    else if constexpr (std::is_same_v<T, float>)
      return Access::GetFloat(name, otherwise);
    else
      return Access::GetString(name, otherwise);
  }
  template <class Access>
  void Write(const T& value) const {
    if constexpr (std::is_same_v<T, int32_t>)
      Access::SetInt(name, value);
    else if constexpr (std::is_same_v<T, float>)
      Access::SetFloat(name, value);
    else
      Access::SetString(name, value);
  }
  int32_t Clamp(int32_t value) const {
    if (!bounds || (value >= bounds->min && value <= bounds->max)) return value;
    const int32_t used = value < bounds->min ? bounds->min : bounds->max;
    SettingKeys::ReportClamped(name, value, used);
    return used;
  }
  std::string Substitute(const std::string& part) const {
    std::string key = name;
    const auto at = key.find("{}");
    return at == std::string::npos ? key + part : key.replace(at, 2, part);
  }
  static const char* TypeName() {
    if constexpr (std::is_same_v<T, int32_t>) return "int";
    if constexpr (std::is_same_v<T, float>) return "float";
    return "string";
  }
  std::string FallbackText() const {
    if constexpr (std::is_same_v<T, std::string>)
      return fallback;
    else
      return std::to_string(fallback);
  }

  std::string name;
  SettingStore storeKind;
  T fallback;
  std::optional<Bounds> bounds;
};
