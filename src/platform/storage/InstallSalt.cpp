/*
 * Keeps an install's salt as a line of hexadecimal text. ReadSalt opens and decodes the file, and
 * its damaged flag separates a missing file from an unusable one. ReadOrCreate relies on that flag
 * to move a bad file aside before it writes a new salt to a temporary file and publishes it under
 * the real name.
 */
#include "platform/storage/InstallSalt.h"

#include <fcntl.h>
#include <sodium.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/core/DataFile.h"
#include "platform/core/DateTime.h"
#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace {
constexpr size_t kTextLength = InstallSalt::kBytes * 2;  // hexadecimal digits

std::optional<std::vector<uint8_t>> Decode(const std::string& text) {
  std::vector<uint8_t> salt(InstallSalt::kBytes);
  size_t used = 0;
  // Only the first 64 characters count, so the newline at the end is ignored; a shorter text or a
  // character that is no hexadecimal digit among them fails.
  if (text.size() < kTextLength ||
      sodium_hex2bin(salt.data(), salt.size(), text.data(), kTextLength, nullptr, &used, nullptr) != 0 ||
      used != salt.size())
    return std::nullopt;
  return salt;
}

// The file's text; nothing when it does not exist. Links are not followed.
std::optional<std::string> ReadText(const std::string& path, bool& damaged) {
  damaged = false;
  // O_NONBLOCK keeps the open from waiting when the path is a named pipe.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // Any other failure, a link included, counts as damage and makes ReadOrCreate try to move the
    // path aside.
    damaged = errno != ENOENT;
    return std::nullopt;
  }
  std::string text(kTextLength + 2, '\0');
  const ssize_t n = ::read(fd, text.data(), text.size());
  ::close(fd);
  if (n < 0) {
    damaged = true;
    return std::nullopt;
  }
  text.resize(static_cast<size_t>(n));
  return text;
}

std::optional<std::vector<uint8_t>> ReadSalt(const std::string& path, bool& damaged) {
  const auto text = ReadText(path, damaged);
  if (!text) return std::nullopt;
  auto salt = Decode(*text);
  damaged = !salt;
  return salt;
}

void MoveAside(const std::string& path) {
  const std::string aside = path + ".damaged-" + std::to_string(WallClock::UnixSeconds());
  std::error_code ec;
  fs::rename(path, aside, ec);
  if (ec) {
    Log::Error("The install salt " + path + " is damaged and could not be moved aside (" + ec.message() + ")");
  } else {
    Log::Error("The install salt " + path + " is damaged; moved it to " + aside);
  }
}
}  // namespace

std::string InstallSalt::PathFor(const std::string& databasePath) {
  // For example, "save/game.db" gives "save/game.salt".
  return fs::path(databasePath).replace_extension(".salt").string();
}

std::optional<std::vector<uint8_t>> InstallSalt::Read(const std::string& path) {
  bool damaged = false;
  return ReadSalt(path, damaged);
}

std::optional<std::vector<uint8_t>> InstallSalt::ReadOrCreate(const std::string& path) {
  bool damaged = false;
  if (auto salt = ReadSalt(path, damaged)) return salt;
  if (damaged) MoveAside(path);
  if (sodium_init() < 0) return std::nullopt;
  std::vector<uint8_t> salt(kBytes);
  randombytes_buf(salt.data(), salt.size());
  // sodium_bin2hex ends its 64 digits with a null; the newline then takes that place.
  std::string text(kTextLength + 1, '\0');
  sodium_bin2hex(text.data(), text.size(), salt.data(), salt.size());
  text.back() = '\n';
  std::string why;
  const auto temporary = DataFile::WriteTemporary(path, text, &why);
  if (!temporary) {
    Log::Error("The install salt cannot be stored: " + why);
    return std::nullopt;
  }
  // Another start may have made one meanwhile: then that one is the install's salt.
  if (DataFile::PublishIfAbsent(*temporary, path)) return salt;
  // Still nothing if what stands at the path does not decode.
  return Read(path);
}
