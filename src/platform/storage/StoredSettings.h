#pragma once
// The plain stored settings as game code uses them. Values are typed:
// reading a key stored with another type gives the fallback. They work on the running
// engine's database; without one, reads give the fallback and writes are dropped.
#include <string>

class StoredSettings {
 public:
  static int GetInt(const std::string& key, int fallback = 0);
  static float GetFloat(const std::string& key, float fallback = 0);
  static std::string GetString(const std::string& key, const std::string& fallback = "");
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Writes pending changes now (they are also written at the end of the frame).
  static void Save();
};
