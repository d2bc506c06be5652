#pragma once
// A moment kept in the plain stored settings as the decimal text of the wall clock's 64-bit
// local form. Reading it back gives the seconds from then to now. Two kinds of stored value
// read as "now" (0 seconds away) with one log line each: text that is not a 64-bit decimal (a
// damaged or edited save), and a moment ahead of the clock (the device clock was set back), so
// neither pays for time away nor takes time off a running booster.
#include <string>

#include "platform/core/DateTime.h"
#include "platform/storage/SettingKey.h"

class StoredTimestamp {
 public:
  using Key = SettingKey<std::string>;

  static void SaveNow(const Key& key);
  // Stores now unless the stored moment is a readable one at or after now: a moment kept this
  // way only ever moves forward, so a clock set back and then forward again counts no time twice.
  static void SaveNowIfLater(const Key& key);
  // The stored moment, or now when the key is missing or unreadable (logged once); a moment
  // ahead of the clock is returned as it is.
  static DateTime ReadOrNow(const Key& key);
  // Seconds from the stored moment to now, 0 or more; 0 when the key is missing.
  static double SecondsSince(const Key& key);
};
