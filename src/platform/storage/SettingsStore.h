#pragma once
// One key-value table of stored settings held in memory: typed values (int, float,
// string), and the keys changed since the last flush.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>

class SettingsStore {
 public:
  using Value = std::variant<int32_t, float, std::string>;
  enum class Type : int { Int = 0, Float = 1, String = 2 };

  std::optional<Value> Find(const std::string& key) const;
  int32_t GetInt(const std::string& key, int32_t fallback) const;
  float GetFloat(const std::string& key, float fallback) const;
  std::string GetString(const std::string& key, const std::string& fallback) const;
  bool HasKey(const std::string& key) const { return values.contains(key); }

  void Set(const std::string& key, Value value);
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Loaded from disk: not a change.
  void Load(const std::string& key, Value value) { values[key] = std::move(value); }

  bool isDirty() const { return clearAll || !dirtyKeys.empty(); }
  bool clearsAll() const { return clearAll; }
  const std::set<std::string>& changedKeys() const { return dirtyKeys; }
  // Every held value counts as changed (to be written again, as when it is re-sealed).
  void MarkAllChanged() {
    for (const auto& [key, value] : values) dirtyKeys.insert(key);
  }
  void MarkClean() {
    dirtyKeys.clear();
    clearAll = false;
  }
  const std::map<std::string, Value>& all() const { return values; }
  static Type TypeOf(const Value& v) { return static_cast<Type>(v.index()); }

 private:
  std::map<std::string, Value> values;
  std::set<std::string> dirtyKeys;
  bool clearAll = false;
};
