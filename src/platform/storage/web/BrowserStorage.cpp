#include "platform/storage/web/BrowserStorage.h"

#include <emscripten.h>

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {
// Names, sizes and change times of everything in the folder, folded into one number.
size_t FolderSignature(const std::string& folder) {
  size_t signature = 0;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code statError;
    const auto size = it->is_regular_file(statError) ? it->file_size(statError) : 0;
    const auto changed = it->last_write_time(statError).time_since_epoch().count();
    for (const size_t part : {std::hash<std::string>{}(it->path().string()), static_cast<size_t>(size),
                              static_cast<size_t>(changed)})
      signature = signature * 1000003u ^ part;
  }
  return signature;
}
}  // namespace

void BrowserStorage::Sync(const std::string& folder) {
  static size_t synced = 0;
  const size_t now = FolderSignature(folder);
  if (now == synced) return;
  synced = now;
  // The page runs one hand-over at a time and follows a running one with another.
  EM_ASM({ Module.brimfoldSyncSave(); });
}
