#pragma once
// The random salt of one install, kept in a small file beside the settings database and mixed
// into the key of the encrypted settings, so that a value sealed by one install does not open
// in another. Created once; a damaged salt file is moved aside and replaced (the values sealed
// under it no longer open, as with any damaged save).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class InstallSalt {
 public:
  static constexpr size_t kBytes = 32;

  // The salt file that belongs to the database at `databasePath`.
  static std::string PathFor(const std::string& databasePath);
  // The salt in `path`; nothing when there is no usable one. Changes nothing on disk.
  static std::optional<std::vector<uint8_t>> Read(const std::string& path);
  // The salt in `path`, made now when there is none (a damaged file is moved aside first);
  // nothing (and a log line) when no salt can be stored.
  static std::optional<std::vector<uint8_t>> ReadOrCreate(const std::string& path);
};
