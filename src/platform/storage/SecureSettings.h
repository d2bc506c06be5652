#pragma once
// The encrypted stored settings (coins, progress, unlocks): the same typed interface as
// StoredSettings, sealed on disk under the five store keys of the build configuration. The
// engine is handed the keys when it starts (EngineOptions::storeKeys); a read or write with
// no keys installed is a programmer error: it logs, asserts in debug builds, and reads give
// the fallback (writes are kept in memory).
#include <string>

#include "platform/storage/SettingsAccess.h"

struct SecureSettingsStores {
  static SettingsStore* ForRead();
  static SettingsStore* ForWrite();
};

class SecureSettings : public SettingsAccess<SecureSettingsStores> {
 public:
  static bool HasKeys();
};
