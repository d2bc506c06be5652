// DataFolderLock in the browser: every tab has a file system of its own, so the lock is the
// browser's. The page asks for it before the game starts (web/pre.js); the tab that got it
// holds it until it closes.
#include "platform/core/DataFolderLock.h"

#include <emscripten.h>

bool DataFolderLock::Acquire(const std::string& folder, std::string* error) {
  if (EM_ASM_INT({ return Module.brimfoldOwnsSave === false ? 0 : 1; })) return true;
  if (error) *error = "the data folder " + folder + " is in use by the game in another tab";
  return false;
}
