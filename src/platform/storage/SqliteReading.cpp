/*
 * Builds the list of names and open flags for reading a database file, to be tried from first to
 * last. The plain path comes first only when a -wal file is present.
 */
#include "platform/storage/SqliteReading.h"

#include <sqlite3.h>

#include <cctype>
#include <filesystem>

namespace {
// Escapes each byte outside the unreserved set and '/', so a '?' or '#' in the path cannot end the
// file name early. A space, 0x20, gives hex[2] and hex[0], so "%20".
std::string ImmutableUri(const std::string& path) {
  std::string uri = "file:";
  for (const unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      static const char* hex = "0123456789ABCDEF";
      uri += '%';
      uri += hex[c >> 4];
      uri += hex[c & 15];
    }
  }
  return uri + "?mode=ro&immutable=1";
}
}  // namespace

std::vector<SqliteReading::Way> SqliteReading::Ways(const std::string& path) {
  std::vector<Way> ways;
  std::error_code ec;
  if (std::filesystem::exists(path + "-wal", ec)) ways.push_back({path, SQLITE_OPEN_READONLY});
  ways.push_back({ImmutableUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI});
  return ways;
}
