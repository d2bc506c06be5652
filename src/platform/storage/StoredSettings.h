#pragma once
// The plain stored settings as game code uses them. Values are typed: reading a key stored
// with another type gives the fallback. They work on the running engine's database; without
// one, reads give the fallback and writes are dropped.
#include "platform/storage/SettingsAccess.h"

struct PlainSettingsStores {
  static SettingsStore* ForRead();
  static SettingsStore* ForWrite() { return ForRead(); }
};

class StoredSettings : public SettingsAccess<PlainSettingsStores> {
 public:
  // Writes pending changes now (they are also written at the end of the frame).
  static void Save();
};
