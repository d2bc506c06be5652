#pragma once
// The stored-settings database: one SQLite file in the data folder with a plain and an
// encrypted key-value table. Writes go to memory and are flushed in one transaction at the
// end of every frame that changed something and on pause and quit, so a crash loses at most
// the frame in progress. A file SQLite rejects is moved aside and a new one started; a
// read-only or full disk is logged and play goes on from memory.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/storage/SettingsCipher.h"
#include "platform/storage/SettingsStore.h"
#include "platform/storage/SettingsTableWriter.h"

struct sqlite3;
struct sqlite3_stmt;

class SettingsDatabase {
 public:
  explicit SettingsDatabase(std::string path);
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
  // Writes every pending change now; false (and one log line) when the disk refused.
  bool Flush();
  const std::string& path() const { return filePath; }
  bool isInMemoryOnly() const { return inMemoryOnly; }
  // Tables written in the same transaction as the settings; a writer stays until removed or
  // until the database goes.
  void AddWriter(SettingsTableWriter& writer);
  void RemoveWriter(SettingsTableWriter& writer);

 private:
  bool Open();
  bool PrepareSchema();
  bool QuickCheck();
  void MoveAside(const std::string& reason);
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
  sqlite3* db = nullptr;
  SettingsStore plainStore;
  SettingsStore secureStore;
  std::unique_ptr<SettingsCipher> cipher;
  std::map<std::string, std::vector<uint8_t>> sealedRows;  // read before the keys arrived
  bool inMemoryOnly = false;
  bool failureLogged = false;
  std::vector<SettingsTableWriter*> writers;
};
