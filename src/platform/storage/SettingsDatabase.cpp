/*
 * Keeps two key-value tables of an SQLite file in memory stores and writes the changed keys back
 * in one transaction. Opening examines the file and ends either connected to it or on an in-memory
 * database with the same tables, so flushing and writers work alike in both cases. Plain values
 * load at once, while sealed rows wait in memory until InstallKeys supplies the store keys. Until
 * then changes to encrypted values stay pending and only the other tables flush. Dirty marks are
 * cleared after a successful commit, so a failed flush is repeated with the same changes.
 */
#include "platform/storage/SettingsDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <thread>

#include "platform/core/DateTime.h"
#include "platform/core/Log.h"
#include "platform/storage/InstallSalt.h"
#include "platform/storage/SqliteReading.h"

namespace fs = std::filesystem;

namespace {
// Set by the newest instance; a destructor clears it only while it still points to itself, so
// destroying an older instance leaves a newer one current.
SettingsDatabase* g_current = nullptr;

// Frames never stall long on a file another program holds; the next frame tries again.
constexpr int kFrameWaitMilliseconds = 50;
// Layout versions (the file's user_version): how the encrypted values are sealed.
constexpr int kLayoutUnsalted = 0;
constexpr int kLayoutSalted = 1;

// Column names are compared in order with the file's own, so this list must match the CREATE TABLE
// statements in PrepareSchema. If only one of them changed, the next start would move the game's
// own file aside as foreign.
struct TableLayout {
  const char* name;
  std::vector<std::string> columns;
};
const TableLayout kTables[] = {{"plain_settings", {"key", "type", "value"}}, {"secure_settings", {"key", "sealed"}}};

// Statement wrapper that finalises itself.
struct Statement {
  sqlite3_stmt* s = nullptr;
  // A failed prepare leaves s null, which operator bool reports; finalising null does nothing.
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &s, nullptr); }
  ~Statement() { sqlite3_finalize(s); }
  explicit operator bool() const { return s != nullptr; }
};

// An SQL NULL comes back as a null pointer and is read as an empty string.
std::string Text(sqlite3_stmt* s, int col) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
  return text ? text : "";
}

// Bound parameters count from 1, while the sqlite3_column reads count from 0. A float widens to
// double exactly, so reading it back gives the same float.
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

// A stored value, or nothing when it does not fit its type (an edited or foreign row).
std::optional<SettingsStore::Value> ReadValue(sqlite3_stmt* s, int typeCol, int valueCol) {
  // The numbers are those of SettingsStore::Type; any number other than 0 or 1 is read as text.
  switch (sqlite3_column_int(s, typeCol)) {
    case 0: {
      // Read as 64 bits so that 2147483648 is seen to be out of range and refused, where a 32-bit
      // read would wrap it to -2147483648.
      const int64_t v = sqlite3_column_int64(s, valueCol);
      if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
      return SettingsStore::Value(static_cast<int32_t>(v));
    }
    case 1: {
      const double d = sqlite3_column_double(s, valueCol);
      // Checked before narrowing: 1e39 is finite as a double but has no float value.
      if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) return std::nullopt;
      return SettingsStore::Value(static_cast<float>(d));
    }
    default:
      return SettingsStore::Value(Text(s, valueCol));
  }
}

// Values opened by the cipher do not pass through ReadValue, so infinite and NaN floats are
// stopped here.
bool IsUsable(const SettingsStore::Value& v) {
  const auto* f = std::get_if<float>(&v);
  return !f || std::isfinite(*f);
}

}  // namespace

SettingsDatabase::SettingsDatabase(std::string path, SettingsDatabaseOptions options)
    : filePath(std::move(path)), opts(options) {
  g_current = this;
  Open();
}

// The order matters: the last flush needs the writers and the connection, and the writers hear of
// the end before the connection closes, because sqlite3_close refuses while prepared statements
// remain.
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

// SQLite usually hands back a handle even when opening fails. It holds the error message, so the
// text is copied before Close releases it.
bool SettingsDatabase::Connect(const std::string& name, int flags, std::string& why) {
  if (sqlite3_open_v2(name.c_str(), &db, flags, nullptr) == SQLITE_OK) return true;
  why = db ? sqlite3_errmsg(db) : "out of memory";
  Close();
  return false;
}

SettingsDatabase::Verdict SettingsDatabase::Classify(int code) {
  // Extended result codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and
  // 517 & 0xff is 5, SQLITE_BUSY.
  switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return SettingsDatabase::Verdict::Damaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return SettingsDatabase::Verdict::Locked;
    default:
      return SettingsDatabase::Verdict::Unreadable;
  }
}

// Opening a connection does not yet read the file, so a file that is no database is first noticed
// by this check. The layout is looked at only once the content is known to be sound.
SettingsDatabase::Verdict SettingsDatabase::Examine(std::string& why) {
  Statement check(db, "PRAGMA quick_check");
  const int rc = check ? sqlite3_step(check.s) : sqlite3_errcode(db);
  if (rc != SQLITE_ROW) {
    why = sqlite3_errmsg(db);
    return Classify(rc);
  }
  const std::string result = Text(check.s, 0);
  if (result != "ok") {
    why = result.empty() ? "it failed its integrity check" : result;
    return Verdict::Damaged;
  }
  return ExamineLayout(why);
}

SettingsDatabase::Verdict SettingsDatabase::ExamineLayout(std::string& why) {
  std::vector<std::string> tables;
  {
    // An underscore is a wildcard in LIKE, so it is escaped to skip just SQLite's own tables, such
    // as sqlite_sequence, and not a table called sqliteX.
    Statement list(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite!_%' ESCAPE '!'");
    // If the prepare failed, the loop never runs and rc keeps the error; after a full listing it
    // is SQLITE_DONE.
    int rc = list ? SQLITE_ROW : sqlite3_errcode(db);
    while (list && (rc = sqlite3_step(list.s)) == SQLITE_ROW) tables.push_back(Text(list.s, 0));
    if (rc != SQLITE_DONE) {
      why = sqlite3_errmsg(db);
      return Classify(rc);
    }
  }
  // No tables means a file just created or still empty; it is usable, and Open then creates the
  // tables and stamps the layout.
  freshFile = tables.empty();
  if (freshFile) return Verdict::Usable;
  bool ours = false;
  // One known table is enough to accept the file: PrepareSchema adds the other one, and further
  // tables, such as those of the writers, are allowed.
  for (const TableLayout& table : kTables) {
    if (std::find(tables.begin(), tables.end(), table.name) == tables.end()) continue;
    ours = true;
    std::vector<std::string> columns;
    Statement info(db, (std::string("PRAGMA table_info(") + table.name + ")").c_str());
    while (info && sqlite3_step(info.s) == SQLITE_ROW) columns.push_back(Text(info.s, 1));
    if (columns != table.columns) {
      why = std::string("its table ") + table.name + " has other columns";
      return Verdict::Foreign;
    }
  }
  if (!ours) {
    why = "it holds another program's tables";
    return Verdict::Foreign;
  }
  Statement version(db, "PRAGMA user_version");
  // A version that cannot be read becomes -1, which matches no known layout and so ends as
  // Foreign.
  storedLayout = version && sqlite3_step(version.s) == SQLITE_ROW ? sqlite3_column_int(version.s, 0) : -1;
  if (storedLayout != kLayoutUnsalted && storedLayout != kLayoutSalted) {
    why = "its layout " + std::to_string(storedLayout) + " is not one this game knows";
    return Verdict::Foreign;
  }
  return Verdict::Usable;
}

// Each early return goes through RunWithoutSaving or UseMemory, so the object always leaves here
// without a connection to a file it must not write.
void SettingsDatabase::Open() {
  std::error_code ec;
  if (fs::is_symlink(filePath, ec) && !fs::exists(filePath, ec))
    // Following it would create a file wherever the link points.
    return RunWithoutSaving(filePath + " is a link to a missing file and is not followed");
  if (fs::exists(filePath, ec) && !fs::is_regular_file(filePath, ec))
    return RunWithoutSaving(filePath + " is not a plain file");
  if (!opts.heldElsewhere.empty()) {
    // The values read stay in the stores, and storedLayout stays with them, when the connection is
    // then swapped for the in-memory one. InstallKeys can therefore still open the sealed rows.
    ReadInPlace();
    return RunWithoutSaving(opts.heldElsewhere);
  }
  // This mode was asked for, so no error is logged as RunWithoutSaving would do.
  if (opts.readOnly) {
    ReadInPlace();
    UseMemory();
    notSaving = "opened for reading only";
    return;
  }
  // A second pass is needed after a rejected file was moved aside: the `continue` below leaves the
  // switch and starts this loop again, which then creates a new file at the same path.
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::string why;
    if (!Connect(filePath, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, why)) {
      // If there is still no file, creating it failed and there is nothing to read.
      if (!fs::exists(filePath, ec)) return RunWithoutSaving("cannot create " + filePath + " (" + why + ")");
      ReadInPlace();
      return RunWithoutSaving(filePath + " cannot be opened for writing (" + why + ")");
    }
    sqlite3_busy_timeout(db, opts.lockWaitMilliseconds);
    const Verdict verdict = Examine(why);
    switch (verdict) {
      case Verdict::Usable:
        break;
      case Verdict::Locked:
        Close();
        return RunWithoutSaving(filePath + " is locked by another program (" + why + ")");
      case Verdict::Unreadable:
        Close();
        ReadInPlace();
        return RunWithoutSaving(filePath + " cannot be opened for writing (" + why + ")");
      case Verdict::Damaged:
      case Verdict::Foreign: {
        Close();
        std::string failure;
        if (!MoveAside(why, verdict == Verdict::Damaged ? "corrupt" : "foreign", failure))
          return RunWithoutSaving(filePath + " was rejected (" + why + ") but could not be moved aside (" + failure +
                                  ")");
        continue;
      }
    }
    // Loaded before anything is written, so the settings are already in memory if the file then
    // turns out not to be writable.
    Load();
    // SQLite quietly opens a write-protected file for reading even when asked for writing, so a
    // successful open proves nothing about saving.
    if (sqlite3_db_readonly(db, "main") == 1) {
      Close();
      return RunWithoutSaving(filePath + " is read-only");
    }
    const int code = PrepareSchemaWaiting(freshFile, why);
    if (code != SQLITE_OK) {
      Close();
      const bool locked = Classify(code) == Verdict::Locked;
      return RunWithoutSaving(filePath + (locked ? " is locked by another program (" : " cannot be written (") + why +
                              ")");
    }
    // PrepareSchema has just stamped this version into the new file; the copy in memory must
    // agree, or InstallKeys would treat the file as unsalted.
    if (freshFile) storedLayout = kLayoutSalted;
    sqlite3_busy_timeout(db, kFrameWaitMilliseconds);
    return;
  }
  RunWithoutSaving("no new settings file could be started at " + filePath);
}

// Tries the ways in order and goes on to the next only when one cannot connect or finds the file
// Unreadable. A Locked, Damaged or Foreign verdict ends the search with nothing loaded. The
// connection is closed in each case.
bool SettingsDatabase::ReadInPlace() {
  for (const SqliteReading::Way& way : SqliteReading::Ways(filePath)) {
    std::string why;
    if (!Connect(way.name, way.flags, why)) continue;
    sqlite3_busy_timeout(db, opts.lockWaitMilliseconds);
    const Verdict verdict = Examine(why);
    if (verdict == Verdict::Usable) Load();
    Close();
    if (verdict != Verdict::Unreadable) return verdict == Verdict::Usable;
  }
  return false;
}

void SettingsDatabase::RunWithoutSaving(const std::string& why) {
  notSaving = why;
  Log::Error("Stored settings: " + why + "; the game runs without saving (settings are kept in memory only)");
  UseMemory();
}

// storedLayout is left alone because it describes the sealed rows already read from the file, not
// this database.
void SettingsDatabase::UseMemory() {
  Close();
  inMemoryOnly = true;
  freshFile = false;
  sqlite3_open(":memory:", &db);
  std::string unused;
  PrepareSchema(false, unused);
}

int SettingsDatabase::PrepareSchema(bool stampLayout, std::string& why) {
  // user_version is part of the transaction, so a new file gets its tables and its layout number
  // together or neither.
  const std::string stamp = "PRAGMA user_version = " + std::to_string(kLayoutSalted);
  // Taking the write lock first lets the busy wait cover the whole creation.
  const bool ok =
      Exec("PRAGMA journal_mode=WAL") && Exec("PRAGMA synchronous=NORMAL") && Exec("BEGIN IMMEDIATE") &&
      Exec("CREATE TABLE IF NOT EXISTS plain_settings(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value)") &&
      Exec("CREATE TABLE IF NOT EXISTS secure_settings(key TEXT PRIMARY KEY, sealed BLOB NOT NULL)") &&
      (!stampLayout || Exec(stamp.c_str())) && Exec("COMMIT");
  if (ok) return SQLITE_OK;
  // Code and message are taken before ROLLBACK, which would replace them. Autocommit is off only
  // while a transaction is open, so a failure before BEGIN rolls nothing back.
  const int code = sqlite3_errcode(db);
  why = sqlite3_errmsg(db);
  if (!sqlite3_get_autocommit(db)) Exec("ROLLBACK");
  return code;
}

int SettingsDatabase::PrepareSchemaWaiting(bool stampLayout, std::string& why) {
  // Some conflicts are answered at once instead of through the busy wait (two games taking
  // a new file's write lock together); they are tried again until the wait is over.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(opts.lockWaitMilliseconds);
  // The deadline is checked between attempts, and each attempt has its own busy wait, so with the
  // default 2000 ms the whole call can last longer than that.
  int code;
  while ((code = PrepareSchema(stampLayout, why)) != SQLITE_OK && Classify(code) == Verdict::Locked &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return code;
}

// The connection must be closed before this is called. For a file settings.db rejected at second
// 100 the name is settings.db.corrupt-100, then settings.db.corrupt-100-2 if that is taken.
bool SettingsDatabase::MoveAside(const std::string& why, const std::string& label, std::string& failure) {
  std::string aside = filePath + "." + label + "-" + std::to_string(WallClock::UnixSeconds());
  std::error_code ec;
  // The link test catches links to missing files, which exists() reports as absent. A rename may
  // replace its target, so a free name is needed to keep files set aside earlier.
  for (int n = 2; fs::exists(aside, ec) || fs::is_symlink(aside, ec); ++n)
    aside = filePath + "." + label + "-" + std::to_string(WallClock::UnixSeconds()) + "-" + std::to_string(n);
  fs::rename(filePath, aside, ec);
  if (ec) {
    failure = ec.message();
    return false;
  }
  // The journal files belong to the rejected file: they go with it, never into the new one.
  for (const char* suffix : {"-wal", "-shm"})
    if (fs::exists(filePath + suffix, ec)) fs::rename(filePath + suffix, aside + suffix, ec);
  Log::Error("Stored settings file " + filePath + " was rejected (" + why + "); moved it to " + aside +
             " and started a new one");
  return true;
}

void SettingsDatabase::Load() {
  LoadPlain();
  LoadSealedRows();
}

void SettingsDatabase::LoadPlain() {
  Statement s(db, "SELECT key, type, value FROM plain_settings");
  while (s && sqlite3_step(s.s) == SQLITE_ROW) {
    const std::string key = Text(s.s, 0);
    // A row refused here is not marked as changed, so it stays in the file until its key is
    // written or deleted.
    if (auto value = ReadValue(s.s, 1, 2)) {
      plainStore.Load(key, std::move(*value));
    } else {
      Log::Warning("Stored setting " + key + " holds " + Text(s.s, 2) +
                   ", outside the range of its type; it reads as absent");
    }
  }
}

void SettingsDatabase::LoadSealedRows() {
  Statement s(db, "SELECT key, sealed FROM secure_settings");
  while (s && sqlite3_step(s.s) == SQLITE_ROW) {
    // SQLite's pointer is valid only until the next step, so the bytes are copied. An empty blob
    // gives a null pointer and length 0, which makes an empty vector.
    const auto* blob = static_cast<const uint8_t*>(sqlite3_column_blob(s.s, 1));
    const int n = sqlite3_column_bytes(s.s, 1);
    sealedRows[Text(s.s, 0)] = std::vector<uint8_t>(blob, blob + n);
  }
}

// One row that opens proves the salt is right, so a single damaged row does not send the whole
// file aside. Without a salt the answer is false.
bool SettingsDatabase::OpensAnySealedRow(const std::array<std::string, 5>& storeKeys,
                                         const std::optional<std::vector<uint8_t>>& salt) const {
  if (!salt) return false;
  const SettingsCipher opener(storeKeys, *salt);
  return std::any_of(sealedRows.begin(), sealedRows.end(),
                     [&opener](const auto& row) { return opener.Open(row.first, row.second).has_value(); });
}

void SettingsDatabase::KeepAsideSealedElsewhere(const std::string& saltPath) {
  Close();
  std::string failure;
  const std::string why = "none of its encrypted values opens with the install salt " + saltPath +
                          ", which is missing or not the one they were sealed with; putting that salt and this "
                          "file back restores them";
  if (!MoveAside(why, "other-salt", failure))
    return RunWithoutSaving(filePath + " cannot be opened with the install salt and could not be moved aside (" +
                            failure + ")");
  // A new file from nothing: what was read from the kept one stays with it.
  plainStore = SettingsStore{};
  // Unflushed changes of this run are dropped along with the loaded values.
  secureStore = SettingsStore{};
  sealedRows.clear();
  // Open sets this to the salted layout once it has created the new file.
  storedLayout = kLayoutUnsalted;
  Open();
}

// Turns the sealed rows into values of secureStore and makes the cipher that later flushes seal
// with. Before that it settles whether the file may still be written, since both the salt and the
// layout number depend on it.
void SettingsDatabase::InstallKeys(const std::array<std::string, 5>& storeKeys) {
  const std::string saltPath = InstallSalt::PathFor(filePath);
  // Sealed values that no longer open (the salt was lost or damaged) are never saved over: the
  // file goes aside for the player to put back with the salt, and a new one starts.
  if (!inMemoryOnly && storedLayout == kLayoutSalted && !sealedRows.empty() && !secureStore.clearsAll() &&
      !OpensAnySealedRow(storeKeys, InstallSalt::Read(saltPath)))
    KeepAsideSealedElsewhere(saltPath);
  // A run that saves makes the install's salt the first time it needs one; others only read it.
  const auto salt = inMemoryOnly ? InstallSalt::Read(saltPath) : InstallSalt::ReadOrCreate(saltPath);
  // A file marked as salted must not receive values sealed without a salt, because the next run
  // would try to open them with one. Saving stops instead.
  if (!salt && !inMemoryOnly && storedLayout == kLayoutSalted)
    RunWithoutSaving("the install salt " + saltPath + " cannot be stored");
  // Values are opened the way the file sealed them and sealed from now on with the salt.
  std::unique_ptr<SettingsCipher> opener;
  // With a salted layout and no salt the opener stays null, and each remaining row reads as
  // absent.
  if (storedLayout == kLayoutUnsalted) {
    opener = std::make_unique<SettingsCipher>(storeKeys);
  } else if (salt) {
    opener = std::make_unique<SettingsCipher>(storeKeys, *salt);
  }
  cipher = std::make_unique<SettingsCipher>(storeKeys, salt.value_or(std::vector<uint8_t>{}));
  // Everything was deleted before the keys arrived, so the old rows must not come back.
  if (secureStore.clearsAll()) sealedRows.clear();
  for (const auto& [key, sealed] : sealedRows) {
    // changedKeys also covers a key deleted in the meantime, which HasKey no longer reports.
    if (secureStore.HasKey(key) || secureStore.changedKeys().contains(key)) continue;  // written meanwhile
    auto value = opener ? opener->Open(key, sealed) : std::nullopt;
    if (value && IsUsable(*value)) {
      secureStore.Load(key, std::move(*value));
    } else {
      Log::Warning("Encrypted setting " + key + " could not be decrypted and reads as absent");
    }
  }
  sealedRows.clear();
  // Only marks the work: the file keeps its old layout until Flush commits the re-sealed values
  // and the new number together, so a crash before then leaves it readable the old way.
  if (storedLayout == kLayoutUnsalted && salt && !inMemoryOnly) {
    secureStore.MarkAllChanged();
    layoutPending = true;
  }
}

// The pointer is kept without ownership, so a writer must be removed before it is destroyed while
// the database lives.
void SettingsDatabase::AddWriter(SettingsTableWriter& writer) {
  writers.push_back(&writer);
  writer.Attached(db);
}

void SettingsDatabase::RemoveWriter(SettingsTableWriter& writer) { std::erase(writers, &writer); }

bool SettingsDatabase::WritersHaveChanges() const {
  return std::any_of(writers.begin(), writers.end(), [](const SettingsTableWriter* w) { return w->HasChanges(); });
}

// Stops at the first writer that fails; Flush then rolls back what the earlier ones wrote.
bool SettingsDatabase::WriteOthers() {
  return std::all_of(writers.begin(), writers.end(), [this](SettingsTableWriter* w) { return w->Write(db); });
}

void SettingsDatabase::FlushIfChanged() {
  // Encrypted changes made before the keys arrive do not count, otherwise each frame would call
  // Flush for nothing.
  if (plainStore.isDirty() || (secureStore.isDirty() && cipher) || WritersHaveChanges()) Flush();
}

bool SettingsDatabase::WriteTable(SettingsStore& store, const std::string& table, const std::string& putSql,
                                  const BindRow& bindRow) {
  // Emptying comes first, so the keys changed in the store are then written into an empty table
  // and survive.
  if (store.clearsAll() && !Exec(("DELETE FROM " + table).c_str())) return false;
  Statement put(db, putSql.c_str());
  Statement del(db, ("DELETE FROM " + table + " WHERE key = ?1").c_str());
  if (!put || !del) return false;
  for (const auto& key : store.changedKeys()) {
    // A changed key without a value was deleted, so its row is removed.
    const auto value = store.Find(key);
    sqlite3_stmt* s = value ? put.s : del.s;
    // A statement that has been stepped must be reset before it accepts new bindings. Old bindings
    // survive the reset, so bindRow has to set each value column again.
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
                      // The type number is the position in the variant: 2.5f is stored as type 1,
                      // which ReadValue turns back into a float. Reordering the variant would
                      // misread existing files.
                      sqlite3_bind_int(s, 2, static_cast<int>(SettingsStore::TypeOf(value)));
                      BindValue(s, 3, value);
                    });
}

bool SettingsDatabase::WriteSecure() {
  return WriteTable(secureStore, "secure_settings",
                    "INSERT OR REPLACE INTO secure_settings(key, sealed) VALUES(?1, ?2)",
                    [this](sqlite3_stmt* s, const std::string& key, const SettingsStore::Value& value) {
                      // The cipher must exist here; Flush calls WriteSecure only when it does.
                      const auto sealed = cipher->Seal(key, value);
                      sqlite3_bind_blob(s, 2, sealed.data(), static_cast<int>(sealed.size()), SQLITE_TRANSIENT);
                    });
}

bool SettingsDatabase::Flush() {
  // Both answers are fixed before writing, so the marks cleared after the commit belong to what
  // was written. One writer with changes brings all writers into Write and Committed.
  const bool writeSecure = secureStore.isDirty() && cipher;
  const bool writeOthers = WritersHaveChanges();
  if (!db || (!plainStore.isDirty() && !writeSecure && !writeOthers)) return true;
  // Re-sealed values and the layout that says how they are sealed land in one transaction, with
  // the tables that join the settings' writes.
  const bool stampLayout = layoutPending && writeSecure;
  const std::string stamp = "PRAGMA user_version = " + std::to_string(kLayoutSalted);
  const bool ok = Exec("BEGIN IMMEDIATE") && WritePlain() && (!writeSecure || WriteSecure()) &&
                  (!writeOthers || WriteOthers()) && (!stampLayout || Exec(stamp.c_str())) && Exec("COMMIT");
  if (!ok) {
    // Copied before ROLLBACK replaces the connection's last error.
    const std::string reason = sqlite3_errmsg(db);
    Exec("ROLLBACK");
    if (!failureLogged) Log::Error("Stored settings could not be saved: " + reason + "; trying again next frame");
    failureLogged = true;
    return false;
  }
  // Reached only after COMMIT succeeded; on failure the dirty keys remain and the next frame
  // writes them again.
  plainStore.MarkClean();
  if (writeSecure) secureStore.MarkClean();
  if (stampLayout) {
    layoutPending = false;
    storedLayout = kLayoutSalted;
  }
  if (writeOthers)
    for (SettingsTableWriter* w : writers) w->Committed();
  return true;
}
