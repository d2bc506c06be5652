#include "economy/StoredTimestamp.h"

#include <cmath>

#include "platform/core/DateTime.h"
#include "platform/core/Log.h"

void StoredTimestamp::SaveNow(const Key& key) { key.Set(WallClock::Now().ToBinaryText()); }

double StoredTimestamp::SecondsSince(const Key& key) {
  if (!key.Exists()) return 0;
  const std::string text = key.Get();
  const auto stored = DateTime::ParseBinaryText(text);
  if (!stored) {
    Log::Warning("Stored time \"" + key.key() + "\" is not a time (" + text + "); it counts as now");
    return 0;
  }
  const double seconds = (WallClock::Now() - *stored).TotalSeconds();
  if (seconds < 0) {
    Log::Warning("Stored time \"" + key.key() + "\" lies " + std::to_string(std::llround(-seconds)) +
                 " s ahead of the clock; it counts as now");
    return 0;
  }
  return seconds;
}
