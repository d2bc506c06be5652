#include "platform/core/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>

namespace {
// Descriptors that carry the locks; never closed, so the locks last until the process ends.
std::map<std::string, int>& Held() {
  static std::map<std::string, int> held;
  return held;
}
std::mutex g_mutex;
}  // namespace

bool DataFolderLock::Acquire(const std::string& folder, std::string* error) {
  std::lock_guard lock(g_mutex);
  if (Held().contains(folder)) return true;
  // The folder itself carries the lock: that works in a read-only folder and leaves no file behind.
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    if (error) *error = "cannot open the data folder " + folder + ": " + std::strerror(errno);
    return false;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int why = errno;
    ::close(fd);
    if (error)
      *error = why == EWOULDBLOCK ? "the data folder " + folder + " is in use by another running game"
                                  : "cannot lock the data folder " + folder + ": " + std::strerror(why);
    return false;
  }
  Held()[folder] = fd;
  return true;
}
