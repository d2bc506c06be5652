/*
 * Fetches the five store keys from the build configuration and reports a missing, misshapen or
 * invalid list as an error on that field.
 */
#include "app/StoreKeys.h"

#include <vector>

#include "platform/core/BuildConfig.h"
#include "platform/storage/SettingsCipher.h"

namespace {
constexpr const char* kField = "storeKeys";
}  // namespace

std::array<std::string, 5> StoreKeys::FromBuildConfig() {
  if (!BuildConfig::Has(kField)) throw BuildConfig::FieldError(kField, "is missing");
  std::vector<std::string> keys;
  try {
    keys = BuildConfig::StringList(kField);
  } catch (const ConfigError&) {
    throw BuildConfig::FieldError(kField, "must be a list of five keys");
  }
  // The count is settled before the fixed indexes below are used.
  if (keys.size() != 5) throw BuildConfig::FieldError(kField, "must be a list of five keys");
  for (const std::string& key : keys)
    if (!SettingsCipher::IsValidStoreKey(key))
      throw BuildConfig::FieldError(kField, "must hold keys of 8 letters or digits");
  return {keys[0], keys[1], keys[2], keys[3], keys[4]};
}
