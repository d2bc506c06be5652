/*
 * Keeps the list of declared settings and logs clamped values.
 */
#include "platform/storage/SettingKey.h"

#include "platform/core/Log.h"

std::vector<SettingKeyInfo>& SettingKeys::Registry() {
  // Built on first use, so keys declared in any file can register during static initialisation.
  static std::vector<SettingKeyInfo> keys;
  return keys;
}

void SettingKeys::ReportClamped(const std::string& key, int64_t stored, int64_t used) {
  Log::Warning("Stored " + key + " = " + std::to_string(stored) + " is out of range; using " + std::to_string(used));
}
