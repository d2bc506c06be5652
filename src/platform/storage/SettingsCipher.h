#pragma once
// Sealing of encrypted stored settings: authenticated secret-key encryption under a key
// derived from the five store keys and the install's salt. A sealed value names its key
// inside the sealed part, so a value copied onto another key does not open. Without a salt
// the key is the one of saves made before installs had one.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/storage/SettingsStore.h"

class SettingsCipher {
 public:
  // Throws std::invalid_argument unless there are five keys of 8 letters or digits and the
  // salt is empty or 16 to 64 bytes long.
  explicit SettingsCipher(const std::array<std::string, 5>& storeKeys, const std::vector<uint8_t>& salt = {});

  std::vector<uint8_t> Seal(const std::string& key, const SettingsStore::Value& value) const;
  std::optional<SettingsStore::Value> Open(const std::string& key, const std::vector<uint8_t>& sealed) const;

  static bool IsValidStoreKey(const std::string& k);

 private:
  std::array<uint8_t, 32> secret{};
};
