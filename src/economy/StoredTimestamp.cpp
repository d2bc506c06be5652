/*
 * Writes the wall clock's present moment under a settings key and reads it back as a moment or as
 * elapsed seconds. Both readers go through ReadStored, so a missing key and unreadable text reach
 * them alike as an empty optional, and each puts its own fallback in its place.
 */
#include "economy/StoredTimestamp.h"

#include <cmath>
#include <optional>

#include "platform/core/DateTime.h"
#include "platform/core/Log.h"

void StoredTimestamp::SaveNow(const Key& key) { key.Set(WallClock::Now().ToBinaryText()); }

namespace {
// The stored moment; nothing (logged) when the key is missing or its text is not a time.
std::optional<DateTime> ReadStored(const StoredTimestamp::Key& key) {
  if (!key.Exists()) return std::nullopt;
  const std::string text = key.Get();
  const auto stored = DateTime::ParseBinaryText(text);
  if (!stored) Log::Warning("Stored time \"" + key.key() + "\" is not a time (" + text + "); it counts as now");
  return stored;
}
}  // namespace

void StoredTimestamp::SaveNowIfLater(const Key& key) {
  const DateTime now = WallClock::Now();
  const auto stored = key.Exists() ? DateTime::ParseBinaryText(key.Get()) : std::nullopt;
  // An equal moment is kept too. Unreadable text parses to nothing and so falls through to be
  // overwritten, without ReadStored's log line.
  if (stored && !(*stored < now)) return;
  key.Set(now.ToBinaryText());
}

DateTime StoredTimestamp::ReadOrNow(const Key& key) { return ReadStored(key).value_or(WallClock::Now()); }

double StoredTimestamp::SecondsSince(const Key& key) {
  const auto stored = ReadStored(key);
  if (!stored) return 0;
  const double seconds = (WallClock::Now() - *stored).TotalSeconds();
  if (seconds < 0) {
    Log::Warning("Stored time \"" + key.key() + "\" lies " + std::to_string(std::llround(-seconds)) +
                 " s ahead of the clock; it counts as now");
    return 0;
  }
  return seconds;
}
