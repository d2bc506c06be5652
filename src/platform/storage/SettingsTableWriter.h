#pragma once
// A table that shares the stored settings' end-of-frame transaction (the analytics events), so
// its rows and the settings of one frame are committed together or not at all. The database
// calls it on the main thread: Attached once it joins an open database, Write inside the
// transaction (false rolls the whole frame back; the rows stay pending), Committed after a
// commit its Write took part in, Detached when the database goes away first.
struct sqlite3;

class SettingsTableWriter {
 public:
  virtual ~SettingsTableWriter() = default;
  virtual void Attached(sqlite3* db) = 0;
  virtual bool HasChanges() const = 0;
  virtual bool Write(sqlite3* db) = 0;
  virtual void Committed() = 0;
  virtual void Detached() = 0;
};
