#pragma once
// The stored-settings database: one SQLite file in the data folder with a plain and an
// encrypted key-value table. Writes go to memory and are flushed in one transaction at the
// end of every frame that changed something and on pause and quit, so a crash loses at most
// the frame in progress. A flush the disk refuses is logged once per run and tried again at
// the next frame.
//
// Opening never throws away a save that may still be good. Only a file that SQLite reports as
// not a database or damaged, or a sound database laid out by something else, is moved aside
// (with its -wal and -shm files) and a new one started. A file locked by another program past
// the wait, a read-only file or folder, a link to a missing file, or a rejected file that
// cannot be moved aside: what can be read is read, and the run goes on without saving, which
// the log and the screen say (notSavingReason()).
//
// Encrypted values are sealed under the five store keys and the install's salt (InstallSalt),
// so a value sealed for one install does not open in another. A database from before installs
// had a salt is read without it and re-sealed with it at the first flush. When none of a file's
// sealed values opens (its salt was deleted, damaged or replaced), the file is not saved over:
// it is moved aside (settings.db.other-salt-<time>, one log line) and a new one started, so that
// putting the salt and that file back restores the progress.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/storage/SettingsCipher.h"
#include "platform/storage/SettingsStore.h"
#include "platform/storage/SettingsTableWriter.h"

struct sqlite3;
struct sqlite3_stmt;

struct SettingsDatabaseOptions {
  bool readOnly = false;            // tools that only read: nothing is created, written or moved
  int lockWaitMilliseconds = 2000;  // how long opening waits for a file another program holds
  // Set when another running game holds the save (the reason): it is read, and nothing is written.
  std::string heldElsewhere{};
};

class SettingsDatabase {
 public:
  explicit SettingsDatabase(std::string path, SettingsDatabaseOptions options = {});
  ~SettingsDatabase();
  SettingsDatabase(const SettingsDatabase&) = delete;
  SettingsDatabase& operator=(const SettingsDatabase&) = delete;

  // The database of the running engine; null when there is none.
  static SettingsDatabase* Current();

  SettingsStore& plain() { return plainStore; }
  SettingsStore& secure() { return secureStore; }
  // Installs the five store keys and opens the encrypted values read from disk.
  void InstallKeys(const std::array<std::string, 5>& storeKeys);
  bool hasKeys() const { return cipher != nullptr; }

  void FlushIfChanged();
  // Writes every pending change now; false (and, once per run, a log line) when the disk refused.
  bool Flush();
  const std::string& path() const { return filePath; }
  // True when changes never reach the file this run; notSavingReason() says why.
  bool isInMemoryOnly() const { return inMemoryOnly; }
  const std::string& notSavingReason() const { return notSaving; }
  // Tables written in the same transaction as the settings; a writer stays until removed or
  // until the database goes.
  void AddWriter(SettingsTableWriter& writer);
  void RemoveWriter(SettingsTableWriter& writer);

 private:
  enum class Verdict { Usable, Locked, Damaged, Foreign, Unreadable };

  static Verdict Classify(int sqliteCode);
  void Open();
  bool Connect(const std::string& name, int flags, std::string& why);
  Verdict Examine(std::string& why);
  Verdict ExamineLayout(std::string& why);
  bool ReadInPlace();
  void RunWithoutSaving(const std::string& why);
  void UseMemory();
  bool MoveAside(const std::string& why, const std::string& label, std::string& failure);
  // SQLITE_OK, or the code of the failure with its message in `why`.
  int PrepareSchema(bool stampLayout, std::string& why);
  int PrepareSchemaWaiting(bool stampLayout, std::string& why);
  // True when `salt` opens at least one of the sealed rows read from the file.
  bool OpensAnySealedRow(const std::array<std::string, 5>& storeKeys,
                         const std::optional<std::vector<uint8_t>>& salt) const;
  // Moves the file aside (one log line) and starts a new one in its place.
  void KeepAsideSealedElsewhere(const std::string& saltPath);
  void Load();
  void LoadPlain();
  void LoadSealedRows();
  using BindRow = std::function<void(sqlite3_stmt*, const std::string& key, const SettingsStore::Value&)>;
  // Writes a store's changes to its table; `bindRow` binds the value columns of one row.
  bool WriteTable(SettingsStore& store, const std::string& table, const std::string& putSql, const BindRow& bindRow);
  bool WritePlain();
  bool WriteSecure();
  bool Exec(const char* sql);
  bool WritersHaveChanges() const;
  bool WriteOthers();
  void Close();

  std::string filePath;
  SettingsDatabaseOptions opts;
  sqlite3* db = nullptr;
  SettingsStore plainStore;
  SettingsStore secureStore;
  std::unique_ptr<SettingsCipher> cipher;
  std::map<std::string, std::vector<uint8_t>> sealedRows;  // read before the keys arrived
  int storedLayout = 0;                                    // the file's layout version (how its values are sealed)
  bool freshFile = false;                                  // the file held no tables when it was opened
  bool layoutPending = false;                              // the next flush re-seals every value and records the layout
  bool inMemoryOnly = false;
  std::string notSaving;
  bool failureLogged = false;
  std::vector<SettingsTableWriter*> writers;
};
