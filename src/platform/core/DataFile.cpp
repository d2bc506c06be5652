#include "platform/core/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {
bool Fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}
std::nullopt_t Refuse(std::string* error, const std::string& why) {
  Fail(error, why);
  return std::nullopt;
}

std::string SystemError() { return std::strerror(errno); }

bool WriteAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    // A signal that interrupts the call before it wrote anything is no failure, so the same bytes
    // are tried again.
    if (n < 0 && errno == EINTR) continue;
    // Zero counts as failure too: with no progress the loop would not end.
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Closes on every path out.
struct Fd {
  int fd = -1;
  explicit Fd(int f) : fd(f) {}
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  // The argument is evaluated before the old descriptor is closed, so a caller may open the new
  // one relative to the old.
  void Reset(int f) {
    if (fd >= 0) ::close(fd);
    fd = f;
  }
};

// The parts of a relative name, or nothing when it is absolute or climbs out with "..".
std::optional<std::vector<std::string>> Parts(const std::string& relative) {
  const fs::path p(relative);
  if (p.empty() || p.is_absolute() || p.has_root_name()) return std::nullopt;
  std::vector<std::string> parts;
  for (const fs::path& part : p) {
    const std::string s = part.string();
    // Dots and the empty part after a trailing slash are dropped: "a/./b/" gives "a" and "b".
    if (s.empty() || s == ".") continue;
    if (s == "..") return std::nullopt;
    parts.push_back(s);
  }
  // A name such as "." passes the first test but leaves nothing to write to.
  if (parts.empty()) return std::nullopt;
  return parts;
}
}  // namespace

bool DataFile::HasControlCharacters(std::string_view name) {
  // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed and would
  // count as control characters.
  for (const char c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  return false;
}

std::optional<std::string> DataFile::WriteTemporary(const std::string& finalPath, std::string_view bytes,
                                                    std::string* error) {
  // The six X characters are overwritten in place by mkostemp, so afterwards this string holds the
  // real name.
  std::string path = finalPath + ".tmp-XXXXXX";
  Fd file(::mkostemp(path.data(), O_CLOEXEC));  // a new name, created exclusively
  if (file.fd < 0) return Refuse(error, "cannot create a file beside " + finalPath + ": " + SystemError());
  if (!WriteAll(file.fd, bytes) || ::fsync(file.fd) != 0) {
    // The reason is taken before the unlink, which may change errno.
    const std::string why = "cannot write " + path + ": " + SystemError();
    ::unlink(path.c_str());
    return Refuse(error, why);
  }
  return path;
}

bool DataFile::Replace(const std::string& temporary, const std::string& finalPath, std::string* error) {
  if (std::rename(temporary.c_str(), finalPath.c_str()) == 0) return true;
  Fail(error, "cannot replace " + finalPath + ": " + SystemError());
  Discard(temporary);
  return false;
}

bool DataFile::PublishIfAbsent(const std::string& temporary, const std::string& finalPath) {
#ifdef __EMSCRIPTEN__
  // The page's file system belongs to one thread: nothing can place the file between the look
  // and the rename.
  struct stat existing;
  if (::lstat(finalPath.c_str(), &existing) != 0 && errno == ENOENT &&
      std::rename(temporary.c_str(), finalPath.c_str()) == 0)
    return true;
  Discard(temporary);
  return false;
#else
  if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, finalPath.c_str(), RENAME_NOREPLACE) == 0) return true;
  // Some file systems cannot rename without replacing; a hard link is just as exclusive.
  const bool placed = errno == EINVAL && ::link(temporary.c_str(), finalPath.c_str()) == 0;
  Discard(temporary);
  return placed;
#endif
}

void DataFile::Discard(const std::string& temporary) { ::unlink(temporary.c_str()); }

std::optional<std::string> DataFile::WriteInside(const std::string& base, const std::string& relative,
                                                 std::string_view bytes, std::string* error) {
  if (HasControlCharacters(relative)) return Refuse(error, "the name holds control characters");
  const auto parts = Parts(relative);
  if (!parts) return Refuse(error, "the name must be a relative path inside the folder");
  // The base folder itself may be reached through a link (a moved data folder); nothing below it.
  Fd dir(::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.fd < 0) return Refuse(error, "cannot open " + base + ": " + SystemError());
  fs::path written(base);
  // The last part is the file and is left out: "a/b/c.txt" makes the folders "a" and "b" only.
  for (size_t i = 0; i + 1 < parts->size(); ++i) {
    const char* name = (*parts)[i].c_str();
    // An existing name is accepted here whatever it is; the open below then refuses it unless it
    // is a real folder.
    if (::mkdirat(dir.fd, name, 0755) != 0 && errno != EEXIST)
      return Refuse(error, "cannot make the folder " + (written / name).string() + ": " + SystemError());
    // Opening relative to the folder already held means that a later change to the path above it
    // cannot redirect the walk.
    dir.Reset(::openat(dir.fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    written /= name;
    if (dir.fd < 0) return Refuse(error, written.string() + " is not a plain folder");
  }
  written /= parts->back();
  // Non-blocking, so that a pipe without a reader is refused instead of waited on.
  Fd file(::openat(dir.fd, parts->back().c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644));
  if (file.fd < 0) return Refuse(error, "cannot open " + written.string() + ": " + SystemError());
  struct stat st {};
  // A second hard link would carry the write to a file elsewhere.
  if (::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink > 1)
    return Refuse(error, written.string() + " is not a plain file");
  // Emptied only now, not by a flag at the open, so that a file refused by the checks above keeps
  // its contents.
  if (::ftruncate(file.fd, 0) != 0 || !WriteAll(file.fd, bytes))
    return Refuse(error, "cannot write " + written.string() + ": " + SystemError());
  return written.string();
}
