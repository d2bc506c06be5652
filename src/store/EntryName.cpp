/*
 * Turns an object's name into its number, accepting it only when every character belongs to it:
 * "17a" gives 0.
 */
#include "store/EntryName.h"

#include <charconv>

#include "platform/core/Log.h"

int32_t EntryName::Parse(const std::string& name) {
  int32_t parsed = 0;
  const auto [end, err] = std::from_chars(name.data(), name.data() + name.size(), parsed);
  if (err != std::errc{} || end != name.data() + name.size()) {
    Log::Error("Error at " + name);
    return 0;
  }
  return parsed;
}
