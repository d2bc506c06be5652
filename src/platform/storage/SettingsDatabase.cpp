#include "platform/storage/SettingsDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>

#include "platform/core/DateTime.h"
#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace {
SettingsDatabase* g_current = nullptr;

// Statement wrapper that finalises itself.
struct Statement {
  sqlite3_stmt* s = nullptr;
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &s, nullptr); }
  ~Statement() { sqlite3_finalize(s); }
  explicit operator bool() const { return s != nullptr; }
};

void BindValue(sqlite3_stmt* s, int col, const SettingsStore::Value& v) {
  if (const auto* i = std::get_if<int32_t>(&v)) {
    sqlite3_bind_int(s, col, *i);
  } else if (const auto* f = std::get_if<float>(&v)) {
    sqlite3_bind_double(s, col, *f);
  } else {
    const auto& str = std::get<std::string>(v);
    sqlite3_bind_text(s, col, str.data(), static_cast<int>(str.size()), SQLITE_TRANSIENT);
  }
}

SettingsStore::Value ReadValue(sqlite3_stmt* s, int typeCol, int valueCol) {
  switch (sqlite3_column_int(s, typeCol)) {
    case 0:
      return SettingsStore::Value(static_cast<int32_t>(sqlite3_column_int(s, valueCol)));
    case 1:
      return SettingsStore::Value(static_cast<float>(sqlite3_column_double(s, valueCol)));
    default: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, valueCol));
      return SettingsStore::Value(std::string(text ? text : ""));
    }
  }
}
}  // namespace

SettingsDatabase::SettingsDatabase(std::string path) : filePath(std::move(path)) {
  g_current = this;
  if (!Open()) {
    Log::Error("Stored settings: cannot open " + filePath + "; settings are kept in memory only");
    inMemoryOnly = true;
    Close();
    sqlite3_open(":memory:", &db);
    PrepareSchema();
  }
  LoadPlain();
  LoadSealedRows();
}

SettingsDatabase::~SettingsDatabase() {
  Flush();
  for (SettingsTableWriter* w : writers) w->Detached();
  Close();
  if (g_current == this) g_current = nullptr;
}

SettingsDatabase* SettingsDatabase::Current() { return g_current; }

void SettingsDatabase::Close() {
  if (db) sqlite3_close(db);
  db = nullptr;
}

bool SettingsDatabase::Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

bool SettingsDatabase::PrepareSchema() {
  return Exec("PRAGMA journal_mode=WAL") && Exec("PRAGMA synchronous=NORMAL") &&
         Exec("CREATE TABLE IF NOT EXISTS plain_settings(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value)") &&
         Exec("CREATE TABLE IF NOT EXISTS secure_settings(key TEXT PRIMARY KEY, sealed BLOB NOT NULL)");
}

bool SettingsDatabase::Open() {
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (sqlite3_open_v2(filePath.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
      const bool exists = fs::exists(filePath);
      Close();
      if (!exists) return false;  // cannot create: folder missing or read-only
      MoveAside("it could not be opened");
      continue;
    }
    sqlite3_busy_timeout(db, 50);  // never stall a frame for long on a locked file
    const bool healthy = QuickCheck();
    if (healthy && PrepareSchema()) return true;
    const std::string reason = sqlite3_errmsg(db);
    const int code = sqlite3_errcode(db);
    if (healthy && (code == SQLITE_READONLY || code == SQLITE_CANTOPEN || code == SQLITE_FULL)) return true;
    Close();
    MoveAside(reason);
  }
  return false;
}

bool SettingsDatabase::QuickCheck() {
  Statement check(db, "PRAGMA quick_check");
  if (!check || sqlite3_step(check.s) != SQLITE_ROW) return false;
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.s, 0));
  return text && std::string(text) == "ok";
}

void SettingsDatabase::MoveAside(const std::string& reason) {
  const std::string aside = filePath + ".corrupt-" + std::to_string(WallClock::UnixSeconds());
  std::error_code ec;
  fs::rename(filePath, aside, ec);
  fs::remove(filePath + "-wal", ec);
  fs::remove(filePath + "-shm", ec);
  Log::Error("Stored settings file " + filePath + " was rejected (" + reason + "); moved it to " + aside +
             " and started a new one");
}

void SettingsDatabase::LoadPlain() {
  Statement s(db, "SELECT key, type, value FROM plain_settings");
  while (s && sqlite3_step(s.s) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(s.s, 0));
    plainStore.Load(key ? key : "", ReadValue(s.s, 1, 2));
  }
}

void SettingsDatabase::LoadSealedRows() {
  Statement s(db, "SELECT key, sealed FROM secure_settings");
  while (s && sqlite3_step(s.s) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(s.s, 0));
    const auto* blob = static_cast<const uint8_t*>(sqlite3_column_blob(s.s, 1));
    const int n = sqlite3_column_bytes(s.s, 1);
    sealedRows[key ? key : ""] = std::vector<uint8_t>(blob, blob + n);
  }
}

void SettingsDatabase::InstallKeys(const std::array<std::string, 5>& storeKeys) {
  cipher = std::make_unique<SettingsCipher>(storeKeys);
  if (secureStore.clearsAll()) sealedRows.clear();
  for (const auto& [key, sealed] : sealedRows) {
    if (secureStore.HasKey(key) || secureStore.changedKeys().contains(key)) continue;  // written meanwhile
    if (auto value = cipher->Open(key, sealed)) {
      secureStore.Load(key, std::move(*value));
    } else {
      Log::Warning("Encrypted setting " + key + " could not be decrypted and reads as absent");
    }
  }
  sealedRows.clear();
}

void SettingsDatabase::AddWriter(SettingsTableWriter& writer) {
  writers.push_back(&writer);
  writer.Attached(db);
}

void SettingsDatabase::RemoveWriter(SettingsTableWriter& writer) { std::erase(writers, &writer); }

bool SettingsDatabase::WritersHaveChanges() const {
  return std::any_of(writers.begin(), writers.end(), [](const SettingsTableWriter* w) { return w->HasChanges(); });
}

bool SettingsDatabase::WriteOthers() {
  return std::all_of(writers.begin(), writers.end(), [this](SettingsTableWriter* w) { return w->Write(db); });
}

void SettingsDatabase::FlushIfChanged() {
  if (plainStore.isDirty() || (secureStore.isDirty() && cipher) || WritersHaveChanges()) Flush();
}

bool SettingsDatabase::WriteTable(SettingsStore& store, const std::string& table, const std::string& putSql,
                                  const BindRow& bindRow) {
  if (store.clearsAll() && !Exec(("DELETE FROM " + table).c_str())) return false;
  Statement put(db, putSql.c_str());
  Statement del(db, ("DELETE FROM " + table + " WHERE key = ?1").c_str());
  if (!put || !del) return false;
  for (const auto& key : store.changedKeys()) {
    const auto value = store.Find(key);
    sqlite3_stmt* s = value ? put.s : del.s;
    sqlite3_reset(s);
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (value) bindRow(s, key, *value);
    if (sqlite3_step(s) != SQLITE_DONE) return false;
  }
  return true;
}

bool SettingsDatabase::WritePlain() {
  return WriteTable(plainStore, "plain_settings",
                    "INSERT OR REPLACE INTO plain_settings(key, type, value) VALUES(?1, ?2, ?3)",
                    [](sqlite3_stmt* s, const std::string&, const SettingsStore::Value& value) {
                      sqlite3_bind_int(s, 2, static_cast<int>(SettingsStore::TypeOf(value)));
                      BindValue(s, 3, value);
                    });
}

bool SettingsDatabase::WriteSecure() {
  return WriteTable(secureStore, "secure_settings",
                    "INSERT OR REPLACE INTO secure_settings(key, sealed) VALUES(?1, ?2)",
                    [this](sqlite3_stmt* s, const std::string& key, const SettingsStore::Value& value) {
                      const auto sealed = cipher->Seal(key, value);
                      sqlite3_bind_blob(s, 2, sealed.data(), static_cast<int>(sealed.size()), SQLITE_TRANSIENT);
                    });
}

bool SettingsDatabase::Flush() {
  const bool writeSecure = secureStore.isDirty() && cipher;
  const bool writeOthers = WritersHaveChanges();
  if (!db || (!plainStore.isDirty() && !writeSecure && !writeOthers)) return true;
  bool ok = Exec("BEGIN IMMEDIATE") && WritePlain() && (!writeSecure || WriteSecure()) &&
            (!writeOthers || WriteOthers()) && Exec("COMMIT");
  if (!ok) {
    const std::string reason = sqlite3_errmsg(db);
    Exec("ROLLBACK");
    if (!failureLogged) Log::Error("Stored settings could not be saved: " + reason);
    failureLogged = true;
    return false;
  }
  failureLogged = false;
  plainStore.MarkClean();
  if (writeSecure) secureStore.MarkClean();
  if (writeOthers)
    for (SettingsTableWriter* w : writers) w->Committed();
  return true;
}
