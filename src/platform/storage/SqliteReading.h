#pragma once
// Opening an SQLite file for reading only, the ways to try in order. While the file has a -wal
// file (a game has it open, or stopped without closing it), the first way reads through it, so
// a running game's latest writes count; the last way reads the main file as an unchanging one,
// which creates no -wal or -shm file, takes no lock and works in a read-only folder. Internal
// to the storage folder.
#include <string>
#include <vector>

struct SqliteReading {
  struct Way {
    std::string name;  // for sqlite3_open_v2
    int flags;
  };
  static std::vector<Way> Ways(const std::string& path);
};
