/*
 * Checks that plain and encrypted settings survive restarts, a killed process, damaged files and
 * refused writes. Values go in through the static StoredSettings and SecureSettings calls, a
 * finished engine step puts them on disk, and a restart reads them back from the same data folder.
 * Tests that edit or copy the files stop the engine first. Some then open a SettingsDatabase of
 * their own, which from then on answers the same static calls.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "app/StoreKeys.h"
#include "platform/core/Log.h"
#include "platform/storage/SecureSettings.h"
#include "platform/storage/SettingsCipher.h"
#include "platform/storage/SettingsDatabase.h"
#include "platform/storage/StoredSettings.h"
#include "support/HeadlessFixture.h"

namespace fs = std::filesystem;

namespace {
class StoredSettingsTest : public HeadlessFixture {
 protected:
  std::string dbPath() const { return dataDir.str() + "/settings.db"; }
  // Used both while an engine is running and after StopEngine; the data folder stays the same.
  void Restart() { StartEngine(); }
  // Runs raw SQL against the file while no engine has it open.
  void Sql(const std::string& sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT here returns from this helper only; the calling test carries on with the
    // failure recorded.
    ASSERT_EQ(sqlite3_open(dbPath().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  }
};
}  // namespace

TEST_F(StoredSettingsTest, TypedValuesSurviveARestart) {
  StoredSettings::SetInt("seassionCount", 3);
  StoredSettings::SetFloat("marlet_Game_Time", 12.5f);
  // Too wide for an int setting, so it is kept as text and must come back character for character.
  StoredSettings::SetString("offlineCurrentTime", "-8586237700854775808");
  SecureSettings::SetFloat("coinCount", 250.5f);
  SecureSettings::SetInt("CurrentLevel", 7);
  engine->Step();
  Restart();
  EXPECT_EQ(StoredSettings::GetInt("seassionCount"), 3);
  EXPECT_FLOAT_EQ(StoredSettings::GetFloat("marlet_Game_Time"), 12.5f);
  EXPECT_EQ(StoredSettings::GetString("offlineCurrentTime"), "-8586237700854775808");
  EXPECT_FLOAT_EQ(SecureSettings::GetFloat("coinCount"), 250.5f);
  // The fallback 1 differs from the stored 7, so a lost value cannot pass as a kept one.
  EXPECT_EQ(SecureSettings::GetInt("CurrentLevel", 1), 7);
  // A key read with another type gives the fallback; the stores are separate.
  EXPECT_EQ(StoredSettings::GetInt("marlet_Game_Time", -1), -1);
  EXPECT_FALSE(StoredSettings::HasKey("coinCount"));
  EXPECT_FALSE(SecureSettings::HasKey("seassionCount"));
}

TEST_F(StoredSettingsTest, DeleteKeyAndDeleteAllReachTheDisk) {
  StoredSettings::SetInt("a", 1);
  StoredSettings::SetInt("b", 2);
  SecureSettings::SetInt("c", 3);
  engine->Step();
  // The key is already on disk from the step before, so the deletion itself has to be written for
  // it to stay away after the restart.
  StoredSettings::DeleteKey("a");
  engine->Step();
  Restart();
  EXPECT_FALSE(StoredSettings::HasKey("a"));
  EXPECT_TRUE(StoredSettings::HasKey("b"));
  StoredSettings::DeleteAll();
  SecureSettings::DeleteAll();
  StoredSettings::SetInt("after", 9);  // written in the same frame as the clear
  engine->Step();
  Restart();
  EXPECT_FALSE(StoredSettings::HasKey("b"));
  EXPECT_FALSE(SecureSettings::HasKey("c"));
  // If the clear were applied after the new values of its frame, this key would be wiped along
  // with the old ones.
  EXPECT_EQ(StoredSettings::GetInt("after"), 9);
}

TEST_F(StoredSettingsTest, EncryptedUseBeforeTheKeysIsALoudError) {
  StopEngine();
  // No storeKeys are passed. The fixture's engine was stopped first so that the static calls reach
  // this one.
  Engine unkeyed(EngineOptions{.headless = true, .dataDir = dataDir.str()});
#ifdef NDEBUG
  EXPECT_EQ(SecureSettings::GetInt("coinCount", 5), 5);
  SecureSettings::SetInt("coinCount", 9);
  // One line for the read and one for the write; the read still returned its fallback.
  EXPECT_EQ(Log::Count("Encrypted settings were used before their keys were installed"), 2u);
#else
  // Without NDEBUG the call ends the process, so it runs in a death test, which matches the
  // pattern against the error output of the child.
  EXPECT_DEATH(SecureSettings::GetInt("coinCount", 5), "pass EngineOptions::storeKeys");
#endif
}

TEST_F(StoredSettingsTest, AProcessKilledRightAfterAFrameKeepsThatFramesWrites) {
  // An open SQLite connection must not be carried across fork, so the parent closes its engine
  // first and the child builds its own.
  StopEngine();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Engine e(EngineOptions{.headless = true, .dataDir = dataDir.str(), .storeKeys = storeKeys});
    StoredSettings::SetInt("TotalEarnCounter", 41);
    SecureSettings::SetFloat("coinCount", 99);
    e.Step();
    StoredSettings::SetInt("TotalEarnCounter", 42);  // the frame in progress is lost
    // SIGKILL cannot be caught: no destructor or exit handler runs, so only what the step already
    // wrote can be found later.
    kill(getpid(), SIGKILL);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  Restart();
  // 41 comes from the finished frame; 42 was set after the step and never reached the disk.
  EXPECT_EQ(StoredSettings::GetInt("TotalEarnCounter"), 41);
  EXPECT_FLOAT_EQ(SecureSettings::GetFloat("coinCount"), 99);
}

TEST_F(StoredSettingsTest, UnchangedFramesWriteNothing) {
  StoredSettings::SetInt("x", 1);
  engine->Step();
  // In write-ahead mode a commit goes to the -wal file, so its modification time shows whether a
  // frame wrote anything.
  const auto before = fs::last_write_time(dbPath() + "-wal");
  StoredSettings::SetInt("x", 1);  // same value: not a change
  Frames(5);
  EXPECT_EQ(fs::last_write_time(dbPath() + "-wal"), before);
}

TEST_F(StoredSettingsTest, CorruptFileIsMovedAsideAndANewOneStarted) {
  StoredSettings::SetInt("seassionCount", 5);
  engine->Step();
  StopEngine();
  // With the old log left in place SQLite could bring back pages from it, and the overwritten main
  // file would not be what gets tested.
  fs::remove(dbPath() + "-wal");
  fs::remove(dbPath() + "-shm");
  { std::ofstream(dbPath(), std::ios::binary | std::ios::trunc) << std::string(4096, 'x'); }
  // The file now holds 4096 bytes of 'x' and lacks the SQLite header, so it cannot be opened as a
  // database.
  Restart();
  EXPECT_TRUE(Log::Contains("Stored settings file " + dbPath() + " was rejected"));
  EXPECT_FALSE(StoredSettings::HasKey("seassionCount"));
  int asideFiles = 0;
  for (const auto& entry : fs::directory_iterator(dataDir.path()))
    asideFiles += entry.path().filename().string().starts_with("settings.db.corrupt-");
  EXPECT_EQ(asideFiles, 1);
  // A write and one more restart show that the replacement file is a working store, not just an
  // empty one.
  StoredSettings::SetInt("seassionCount", 1);
  engine->Step();
  Restart();
  EXPECT_EQ(StoredSettings::GetInt("seassionCount"), 1);
}

TEST_F(StoredSettingsTest, TamperedOrSwappedEncryptedValuesReadAsAbsent) {
  SecureSettings::SetFloat("coinCount", 10);
  SecureSettings::SetInt("CurrentLevel", 30);
  SecureSettings::SetInt("levelPlayCounter", 2);
  engine->Step();
  StopEngine();
  // Flip a byte of one sealed value; copy another onto a different key.
  Sql("UPDATE secure_settings SET sealed = zeroblob(length(sealed)) WHERE key = 'coinCount'");
  // The copied blob is intact and was sealed with the right keys, so only its tie to the key name
  // can make it fail under levelPlayCounter.
  Sql("UPDATE secure_settings SET sealed = (SELECT sealed FROM secure_settings WHERE key = 'CurrentLevel') "
      "WHERE key = 'levelPlayCounter'");
  Log::Clear();
  Restart();
  EXPECT_FALSE(SecureSettings::HasKey("coinCount"));
  EXPECT_FLOAT_EQ(SecureSettings::GetFloat("coinCount", 0), 0);
  EXPECT_EQ(SecureSettings::GetInt("levelPlayCounter", 0), 0) << "a value moved to another key does not open";
  // The untouched value still opens, so bad neighbours do not cost the rest of the store.
  EXPECT_EQ(SecureSettings::GetInt("CurrentLevel", 1), 30);
  // One line for each bad value, coinCount and levelPlayCounter, although coinCount is asked for
  // twice.
  EXPECT_EQ(Log::Count("could not be decrypted and reads as absent"), 2u);
}

TEST_F(StoredSettingsTest, EncryptedValuesAreNotStoredInTheClear) {
  SecureSettings::SetString("marlet_secret_probe", "plain-text-marker");
  engine->Step();
  StopEngine();
  // A value may sit in the main file or in the log, so both are searched. A log that is gone reads
  // as an empty string and passes.
  for (const char* file : {"settings.db", "settings.db-wal"}) {
    std::ifstream in(dataDir.path() / file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.find("plain-text-marker"), std::string::npos) << file;
  }
}

TEST_F(StoredSettingsTest, UnwritableLocationLogsAndKeepsPlayingFromMemory) {
  StopEngine();
  Log::Clear();
  // No folder can be created under /proc, so opening the file has to fail whatever user runs the
  // test.
  SettingsDatabase db("/proc/brimfold-no-such-folder/settings.db");
  EXPECT_TRUE(db.isInMemoryOnly());
  EXPECT_TRUE(Log::Contains("settings are kept in memory only"));
  StoredSettings::SetInt("x", 1);
  // In memory-only mode Flush reports success although nothing reaches a disk, so callers do not
  // see an endless failure.
  EXPECT_TRUE(db.Flush());
  EXPECT_EQ(StoredSettings::GetInt("x"), 1);
}

TEST_F(StoredSettingsTest, FailedWritesAreLoggedOnceAndRetried) {
  StoredSettings::SetInt("x", 1);
  engine->Step();
  // Another connection holds the write lock, as a full or locked disk would refuse writes.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(dbPath().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_busy_timeout(other, 0);
  Log::Clear();
  StoredSettings::SetInt("x", 2);
  // This write is refused and x = 2 stays pending; the next step fails too, with y added to what
  // is waiting.
  engine->Step();
  StoredSettings::SetInt("y", 3);
  engine->Step();
  EXPECT_EQ(Log::Count("Stored settings could not be saved"), 1u);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  StoredSettings::SetInt("z", 4);
  // The lock is free again, so this one step has to save x, y and z together.
  engine->Step();
  // A later refusal in the same run is not logged again, and is retried as well.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  StoredSettings::SetInt("w", 5);
  engine->Step();
  EXPECT_EQ(Log::Count("Stored settings could not be saved"), 1u);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // Nothing new was set since the refusal, so this step saves w only because the pending write is
  // tried again.
  engine->Step();
  Restart();
  EXPECT_EQ(StoredSettings::GetInt("x"), 2);
  EXPECT_EQ(StoredSettings::GetInt("y"), 3);
  EXPECT_EQ(StoredSettings::GetInt("z"), 4);
  EXPECT_EQ(StoredSettings::GetInt("w"), 5);
}

TEST_F(StoredSettingsTest, StoredValuesOutsideTheirTypeReadAsAbsentWithALogLine) {
  StopEngine();
  // Each bad number lies just past or far past a limit. 4294967297 is 2^32 + 1 and would become 1
  // if cut to 32 bits; -2147483649 is one below the smallest int. 1e39 is above the largest float,
  // about 3.4e38, and 9e999 exceeds even a double. 2147483647 is the largest int and must still be
  // accepted.
  Sql("INSERT INTO plain_settings(key, type, value) VALUES ('wide', 0, 4294967297), ('low', 0, -2147483649), "
      "('huge', 1, 1e39), ('endless', 1, 9e999), ('fine', 0, 2147483647)");
  Log::Clear();
  Restart();
  EXPECT_EQ(StoredSettings::GetInt("wide", 5), 5);
  EXPECT_EQ(StoredSettings::GetInt("low", 5), 5);
  EXPECT_FLOAT_EQ(StoredSettings::GetFloat("huge", 2.5f), 2.5f);
  EXPECT_FLOAT_EQ(StoredSettings::GetFloat("endless", 2.5f), 2.5f);
  EXPECT_EQ(StoredSettings::GetInt("fine"), 2147483647);
  EXPECT_EQ(Log::Count("outside the range of its type"), 4u);
}

TEST_F(StoredSettingsTest, AValueSealedForOneInstallDoesNotOpenInAnother) {
  SecureSettings::SetInt("CurrentLevel", 37);
  engine->Step();
  StopEngine();
  TempDir other, copied;
  // Stopping the engine closed the database, so settings.db alone holds the value and no log has
  // to be copied with it.
  fs::copy_file(dbPath(), other.path() / "settings.db");
  fs::copy_file(dbPath(), copied.path() / "settings.db");
  fs::copy_file(dataDir.path() / "settings.salt", copied.path() / "settings.salt");
  for (const TempDir* install : {&other, &copied}) {
    SettingsDatabase db(install->str() + "/settings.db");
    // Keys have to be installed before encrypted values are read. Both folders get the same ones,
    // so the salt file is the only difference between them.
    db.InstallKeys(StoreKeys::FromBuildConfig());
    // Copying the whole folder copies the install with it; a shared save file alone does not open.
    EXPECT_EQ(SecureSettings::GetInt("CurrentLevel", 1), install == &copied ? 37 : 1);
  }
}

TEST_F(StoredSettingsTest, ASaveFromBeforeTheSaltKeepsItsValuesAndIsResealedWithOne) {
  StopEngine();
  // This also removes the salt made by the fixture's engine; Sql then creates a new, empty
  // database file.
  for (const auto& entry : fs::directory_iterator(dataDir.path())) fs::remove_all(entry.path());
  // The layout of saves made before installs had a salt: values sealed under the store keys alone.
  Sql("CREATE TABLE plain_settings(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value);"
      "CREATE TABLE secure_settings(key TEXT PRIMARY KEY, sealed BLOB NOT NULL)");
  // This cipher is built from the store keys with no salt, which gives the old form of a sealed
  // value.
  const auto sealed = SettingsCipher(StoreKeys::FromBuildConfig()).Seal("CurrentLevel", SettingsStore::Value(30));
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(dbPath().c_str(), &raw), SQLITE_OK);
  sqlite3_stmt* put = nullptr;
  sqlite3_prepare_v2(raw, "INSERT INTO secure_settings VALUES('CurrentLevel', ?1)", -1, &put, nullptr);
  // The blob is bound as a parameter because it is raw bytes; SQLITE_TRANSIENT makes SQLite take
  // its own copy.
  sqlite3_bind_blob(put, 1, sealed.data(), static_cast<int>(sealed.size()), SQLITE_TRANSIENT);
  ASSERT_EQ(sqlite3_step(put), SQLITE_DONE);
  sqlite3_finalize(put);
  sqlite3_close(raw);

  Restart();
  EXPECT_EQ(SecureSettings::GetInt("CurrentLevel", 1), 30);
  // The restart read the old form; this step has to write the value sealed with the new salt,
  // which the second restart then reads.
  engine->Step();
  EXPECT_TRUE(fs::exists(dataDir.path() / "settings.salt"));
  Restart();
  EXPECT_EQ(SecureSettings::GetInt("CurrentLevel", 1), 30);
  StopEngine();
  // Re-sealed with the salt: the file alone no longer opens elsewhere.
  TempDir other;
  fs::copy_file(dbPath(), other.path() / "settings.db");
  SettingsDatabase db(other.str() + "/settings.db");
  db.InstallKeys(StoreKeys::FromBuildConfig());
  EXPECT_EQ(SecureSettings::GetInt("CurrentLevel", 1), 1);
}

// A lost or damaged salt leaves sealed values that no longer open: the save is kept aside, not
// saved over, and putting it back with the salt brings the progress back.
TEST_F(StoredSettingsTest, ALostSaltKeepsTheSaveAsideAndPuttingBothBackRestoresIt) {
  const fs::path salt = dataDir.path() / "settings.salt";
  // Each case makes the salt unusable in its own way, and all must end the same. The last two put
  // something other than a regular file at its path.
  const struct {
    const char* damage;
    std::function<void()> apply;
  } cases[] = {
      {"deleted", [&] { fs::remove(salt); }},
      {"truncated", [&] { fs::resize_file(salt, 10); }},
      {"garbled", [&] { std::ofstream(salt) << std::string(64, 'a') << "\n"; }},
      {"a folder", [&] { fs::remove(salt), fs::create_directory(salt); }},
      {"a dangling link", [&] { fs::remove(salt), fs::create_symlink(dataDir.path() / "gone", salt); }},
  };
  TempDir kept;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.damage);
    StopEngine();
    // Every case starts from an empty folder, so files set aside by the case before are not
    // counted.
    EmptyDataFolder();
    Restart();
    SecureSettings::SetFloat("coinCount", 123);
    StoredSettings::SetInt("TotalEarnCounter", 4);
    engine->Step();
    StopEngine();
    // The good salt is kept before the damage is done, replacing the copy from the previous case.
    fs::copy_file(salt, kept.path() / "settings.salt", fs::copy_options::overwrite_existing);
    c.apply();

    Log::Clear();
    Restart();
    // The plain counter is gone too, though it needs no salt: the database is set aside as a
    // whole, not value by value.
    EXPECT_FLOAT_EQ(SecureSettings::GetFloat("coinCount", 0), 0);
    EXPECT_EQ(StoredSettings::GetInt("TotalEarnCounter", 0), 0) << "a new save from nothing";
    EXPECT_EQ(Log::Count("none of its encrypted values opens with the install salt"), 1u);
    SecureSettings::SetFloat("coinCount", 5);  // the new save goes on
    engine->Step();
    StopEngine();
    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(dataDir.path()))
      if (entry.path().filename().string().starts_with("settings.db.other-salt-")) aside.push_back(entry.path());
    // Stops the test here if nothing was set aside, because aside[0] is used below.
    ASSERT_EQ(aside.size(), 1u);

    // The new save's log must go as well, or SQLite could apply it to the old database renamed
    // into its place. remove_all also copes with a salt that is a folder, and clears the path for
    // copy_file, which refuses an existing target.
    for (const char* file : {"settings.db", "settings.db-wal", "settings.db-shm", "settings.salt"})
      fs::remove_all(dataDir.path() / file);
    fs::rename(aside[0], dbPath());
    fs::copy_file(kept.path() / "settings.salt", salt);
    Restart();
    EXPECT_FLOAT_EQ(SecureSettings::GetFloat("coinCount", 0), 123);
    EXPECT_EQ(StoredSettings::GetInt("TotalEarnCounter", 0), 4);
  }
}
