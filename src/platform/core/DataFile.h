#pragma once
// Writing files the game keeps in its data folder without trusting what is already there:
// new files are written under a temporary name and only then put in place, and no write
// follows a symbolic link or lands in anything but a plain file.
#include <optional>
#include <string>
#include <string_view>

class DataFile {
 public:
  // Writes `bytes` to a new temporary file beside `finalPath` (same folder, so it can be
  // renamed over it) and flushes it to the disk; returns its path, or nothing and the reason.
  static std::optional<std::string> WriteTemporary(const std::string& finalPath, std::string_view bytes,
                                                   std::string* error = nullptr);
  // Atomically puts `temporary` in the place of `finalPath`, replacing what was there.
  static bool Replace(const std::string& temporary, const std::string& finalPath, std::string* error = nullptr);
  // Puts `temporary` at `finalPath` only when nothing is there yet; false when something
  // was (the temporary file is removed either way).
  static bool PublishIfAbsent(const std::string& temporary, const std::string& finalPath);
  static void Discard(const std::string& temporary);

  // Writes `bytes` to `relative` inside the folder `base`, making missing folders on the way.
  // Every part of the path must be a plain folder or file of `base` itself: links, devices,
  // pipes and names with control characters are refused. Returns the path written, or
  // nothing and the reason.
  static std::optional<std::string> WriteInside(const std::string& base, const std::string& relative,
                                                std::string_view bytes, std::string* error = nullptr);
  // True when `name` holds a byte below 0x20 or 0x7F (a NUL would cut the real name short).
  static bool HasControlCharacters(std::string_view name);
};
