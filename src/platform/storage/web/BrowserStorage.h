#pragma once
// The page's saved folder on the browser's storage. The page mounts it before the game starts
// and reads what an earlier visit stored (web/pre.js); Sync hands the files changed since the
// last hand-over back to the browser. Called after every frame, at the end-of-frame point where
// the settings are written, it costs a look at the folder when nothing changed. Nothing is
// handed over when another tab of the game holds the save.
#include <string>

class BrowserStorage {
 public:
  static void Sync(const std::string& folder);
};
