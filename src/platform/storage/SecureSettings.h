#pragma once
// The encrypted stored settings (coins, progress, unlocks): same typed interface as
// StoredSettings, sealed on disk under the five store keys of the build configuration.
#include <array>
#include <string>

class SecureSettings {
 public:
  // The five 8-character store keys; must be installed before the first read.
  static void SetKeys(const std::array<std::string, 5>& storeKeys);
  static bool HasKeys();
  static int GetInt(const std::string& key, int fallback = 0);
  static float GetFloat(const std::string& key, float fallback = 0);
  static std::string GetString(const std::string& key, const std::string& fallback = "");
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
};
