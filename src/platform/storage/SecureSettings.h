#pragma once
// The encrypted stored settings (coins, progress, unlocks): the same typed interface as
// StoredSettings, sealed on disk under the five store keys of the build configuration.
// Reads before the keys are installed give the fallback (and log once); writes made before
// then are kept and written once the keys arrive.
#include <array>
#include <string>

#include "platform/storage/SettingsAccess.h"

struct SecureSettingsStores {
  static SettingsStore* ForRead();
  static SettingsStore* ForWrite();
};

class SecureSettings : public SettingsAccess<SecureSettingsStores> {
 public:
  // The five 8-character store keys; must be installed before the first read.
  static void SetKeys(const std::array<std::string, 5>& storeKeys);
  static bool HasKeys();
};
