#pragma once
// One game per data folder: an advisory lock on the folder, held for the rest of the process
// once taken. A second game on the same folder finds it taken and must not start, since two
// games writing one save lose each other's updates.
#include <string>

class DataFolderLock {
 public:
  // Takes the lock of `folder`; false, with the reason in `error`, when another process holds
  // it or the folder cannot be opened. Taking a lock this process already holds succeeds.
  static bool Acquire(const std::string& folder, std::string* error = nullptr);
};
