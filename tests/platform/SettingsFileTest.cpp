// Opening the settings file when it is not simply ours and writable: locked by another
// program, read-only, another program's database, a link to nowhere, several games at once.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "app/StoreKeys.h"
#include "platform/core/BuildConfig.h"
#include "platform/core/Log.h"
#include "platform/storage/SecureSettings.h"
#include "platform/storage/SettingsDatabase.h"
#include "platform/storage/StoredSettings.h"
#include "support/HeadlessFixture.h"

namespace fs = std::filesystem;

namespace {
// RunUnprivileged uses this number as both the user id and the group id of its child.
constexpr uid_t kNobody = 65534;

class SettingsFileTest : public HeadlessFixture {
 protected:
  // The tests open the database themselves, in an empty folder.
  void SetUp() override {
    // The base class has set up an engine with its own settings open in the folder. It has to stop
    // before the folder is emptied, or it would go on using files that were just removed.
    HeadlessFixture::SetUp();
    StopEngine();
    for (const auto& entry : fs::directory_iterator(dataDir.path())) fs::remove_all(entry.path());
  }
  std::string dbPath() const { return dataDir.str() + "/settings.db"; }

  // A game that reached level 12 on its third start.
  void SaveProgress() {
    // While this object lives, the static settings classes work on its file. The keys must be
    // installed before the first encrypted value is touched, and leaving the function closes the
    // database for the next opener.
    SettingsDatabase db(dbPath());
    db.InstallKeys(StoreKeys::FromBuildConfig());
    SecureSettings::SetInt("CurrentLevel", 12);
    StoredSettings::SetInt("seassionCount", 3);
    ASSERT_TRUE(db.Flush());
  }
  // Reopens the file as a fresh start of the game would. The extra check runs while the database
  // is still open, since the static getters read through it.
  void ExpectProgress(int level, int sessions, const std::function<void()>& alsoCheck = {}) {
    SettingsDatabase db(dbPath());
    db.InstallKeys(StoreKeys::FromBuildConfig());
    EXPECT_FALSE(db.isInMemoryOnly()) << db.notSavingReason();
    EXPECT_EQ(SecureSettings::GetInt("CurrentLevel", 1), level);
    EXPECT_EQ(StoredSettings::GetInt("seassionCount"), sessions);
    if (alsoCheck) alsoCheck();
  }
  // Opening creates the file when there is none, so this also serves to build a foreign database
  // from nothing.
  void Sql(const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  }
  // Files moved aside carry a label after the original name, so the count tells a "corrupt" file
  // from a "foreign" one.
  int AsideFiles(const std::string& label) const {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(dataDir.path()))
      n += entry.path().filename().string().starts_with("settings.db." + label + "-");
    return n;
  }
};

// Runs `body` in a child process that file permissions bind (they do not bind root) and
// returns its exit code; the data folder is handed to that user first.
int RunUnprivileged(const fs::path& folder, const std::function<int()>& body) {
  const bool root = geteuid() == 0;
  // Only root can give files away and change its user. Any other user is already bound by
  // permissions and runs the body as it is.
  if (root) {
    chown(folder.c_str(), kNobody, kNobody);
    for (const auto& entry : fs::directory_iterator(folder)) chown(entry.path().c_str(), kNobody, kNobody);
  }
  const pid_t child = fork();
  if (child == 0) {
    // The group is changed first, because after setuid the process would no longer have the right
    // to change it.
    if (root && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(100);
    // _exit leaves without running the parent's exit handlers or the test framework in the copy.
    // The body has returned by then, so its own locals are already destroyed.
    _exit(body());
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A child ended by a signal has no exit code, so 200 stands in for it and fails the caller's
  // comparison with 0.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}
}  // namespace

TEST_F(SettingsFileTest, AFileLockedByAnotherProgramIsWaitedForThenLeftAloneAndTheRunDoesNotSave) {
  SaveProgress();
  // The other program keeps the file locked; its last commit lives only in its -wal file.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(dbPath().c_str(), &other), SQLITE_OK);
  // In exclusive locking mode SQLite keeps the lock after the insert commits, until the connection
  // closes. The row is therefore saved but the file stays closed to others.
  ASSERT_EQ(sqlite3_exec(other,
                         "PRAGMA locking_mode=EXCLUSIVE;"
                         "INSERT OR REPLACE INTO plain_settings(key, type, value) VALUES('otherRow', 0, 77)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  Log::Clear();
  {
    // A short wait keeps the test quick; the lock is not released before it runs out.
    SettingsDatabase db(dbPath(), {.lockWaitMilliseconds = 100});
    db.InstallKeys(StoreKeys::FromBuildConfig());
    EXPECT_TRUE(db.isInMemoryOnly());
    EXPECT_NE(db.notSavingReason().find("locked by another program"), std::string::npos) << db.notSavingReason();
    EXPECT_TRUE(Log::Contains("the game runs without saving"));
    // With nothing to save to, Flush still reports success. The 1 must stay in memory: the final
    // check expects 3 in the file.
    StoredSettings::SetInt("seassionCount", 1);
    EXPECT_TRUE(db.Flush());
  }
  EXPECT_EQ(AsideFiles("corrupt"), 0);
  EXPECT_TRUE(fs::exists(dbPath() + "-wal"));
  sqlite3_close(other);
  // The 77 is there only if the game left the other program's -wal file alone, because that is
  // where the commit was.
  ExpectProgress(12, 3, [] { EXPECT_EQ(StoredSettings::GetInt("otherRow"), 77); });
}

// Six processes race to create the same database. Each writes one plain and one encrypted value
// under names of its own, so a lost or replaced file shows up as a missing value.
TEST_F(SettingsFileTest, GamesStartingTogetherOnANewFolderShareOneFile) {
  constexpr int kGames = 6;
  int gate[2];
  ASSERT_EQ(pipe(gate), 0);
  std::vector<pid_t> games;
  for (int i = 0; i < kGames; ++i) {
    const pid_t child = fork();
    if (child == 0) {
      // The read below returns at end of file, which needs every copy of the write end closed. A
      // child that kept its inherited copy would hold the gate shut for itself and the others.
      close(gate[1]);
      char go;
      read(gate[0], &go, 1);  // all start when the gate closes
      SettingsDatabase db(dbPath());
      db.InstallKeys(StoreKeys::FromBuildConfig());
      StoredSettings::SetInt("game" + std::to_string(i), i);
      SecureSettings::SetInt("secret" + std::to_string(i), i);
      bool saved = false;
      // Another game may hold the write lock, so a refused flush is tried again, up to 40 times.
      for (int attempt = 0; attempt < 40 && !saved; ++attempt) saved = db.Flush();  // one frame each
      // Exit code 1 means that the game fell back to memory, 2 that no attempt saved. Leaving
      // through _exit skips the database's destructor, so the values must already be on disk from
      // Flush.
      _exit(db.isInMemoryOnly() ? 1 : saved ? 0 : 2);
    }
    games.push_back(child);
  }
  close(gate[0]);
  close(gate[1]);
  for (const pid_t g : games) {
    int status = 0;
    waitpid(g, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  EXPECT_EQ(AsideFiles("corrupt"), 0);
  SettingsDatabase db(dbPath());
  db.InstallKeys(StoreKeys::FromBuildConfig());
  for (int i = 0; i < kGames; ++i) {
    EXPECT_EQ(StoredSettings::GetInt("game" + std::to_string(i), -1), i);
    // Encrypted values open only under the salt they were sealed with, so reading all six also
    // shows that the games agreed on one.
    EXPECT_EQ(SecureSettings::GetInt("secret" + std::to_string(i), -1), i);
  }
}

TEST_F(SettingsFileTest, ReadOnlySavesAreReadAndPlayedWithoutSavingAndNeverClaimedMoved) {
  struct Case {
    const char* what;
    mode_t file, folder;
    bool damaged;
  };
  const Case cases[] = {{"read-only file", 0444, 0755, false},
                        {"read-only folder", 0644, 0555, false},
                        {"both read-only", 0444, 0555, false},
                        {"damaged file in a read-only folder", 0644, 0555, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& entry : fs::directory_iterator(dataDir.path())) fs::remove_all(entry.path());
    if (c.damaged) {
      // The temporary stream is closed at the end of this statement, so the whole 4096 bytes are
      // written before the file is opened as a database.
      std::ofstream(dbPath(), std::ios::binary) << std::string(4096, 'x');
    } else {
      SaveProgress();
    }
    chmod(dbPath().c_str(), c.file);
    chmod(dataDir.str().c_str(), c.folder);
    // Test assertions made in a child process would not reach the parent. Each check therefore
    // sets a bit of its own, and the sum comes back as the exit code: 5, for example, means that
    // saving was on and the level was wrong.
    const int failed = RunUnprivileged(dataDir.path(), [&] {
      Log::Clear();
      SettingsDatabase db(dbPath());
      db.InstallKeys(StoreKeys::FromBuildConfig());
      int bad = 0;
      if (!db.isInMemoryOnly()) bad |= 1;
      if (!Log::Contains("the game runs without saving")) bad |= 2;
      // An intact save must still be read, giving 12 and 3. A damaged one gives the fallbacks 1
      // and 0.
      if (SecureSettings::GetInt("CurrentLevel", 1) != (c.damaged ? 1 : 12)) bad |= 4;
      if (StoredSettings::GetInt("seassionCount") != (c.damaged ? 0 : 3)) bad |= 8;
      if (Log::Contains("moved it to")) bad |= 16;
      if (c.damaged && !Log::Contains("could not be moved aside")) bad |= 32;
      StoredSettings::SetInt("seassionCount", 4);
      if (!db.Flush()) bad |= 64;
      return bad;
    });
    EXPECT_EQ(failed, 0);
    // Write permission is put back before ExpectProgress, which needs a database it can save to,
    // and before the next case empties the folder.
    chmod(dataDir.str().c_str(), 0755);
    chmod(dbPath().c_str(), 0644);
    EXPECT_TRUE(fs::exists(dbPath()));
    if (!c.damaged) ExpectProgress(12, 3);
  }
}

TEST_F(SettingsFileTest, OtherLayoutsAreMovedAsideAndANewFileStarted) {
  // The second case uses our table name with the wrong columns, and the third has the right
  // columns but a version number the game does not know. Matching names alone must not be enough
  // to accept a file.
  const std::pair<const char*, const char*> cases[] = {
      {"another program's tables", "CREATE TABLE notes(id INTEGER PRIMARY KEY, body TEXT)"},
      {"a table of ours with other columns", "CREATE TABLE plain_settings(k TEXT, v TEXT)"},
      {"a layout this game does not know",
       "CREATE TABLE plain_settings(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value);"
       "CREATE TABLE secure_settings(key TEXT PRIMARY KEY, sealed BLOB NOT NULL); PRAGMA user_version = 7"}};
  for (const auto& [what, schema] : cases) {
    SCOPED_TRACE(what);
    for (const auto& entry : fs::directory_iterator(dataDir.path())) fs::remove_all(entry.path());
    Sql(schema);
    Log::Clear();
    {
      SettingsDatabase db(dbPath());
      db.InstallKeys(StoreKeys::FromBuildConfig());
      EXPECT_FALSE(db.isInMemoryOnly()) << db.notSavingReason();
      EXPECT_TRUE(Log::Contains("was rejected"));
      SecureSettings::SetInt("CurrentLevel", 12);
      StoredSettings::SetInt("seassionCount", 3);
      EXPECT_TRUE(db.Flush());
      EXPECT_FALSE(Log::Contains("could not be saved"));
    }
    // These are sound databases that belong to something else, so they get the "foreign" label.
    // ExpectProgress then shows that the new file under the usual name is a working save.
    EXPECT_EQ(AsideFiles("foreign"), 1);
    ExpectProgress(12, 3);
  }
}

TEST_F(SettingsFileTest, ALinkToAMissingFileIsRefusedNotFollowed) {
  const fs::path target = dataDir.path() / "elsewhere.db";
  fs::create_symlink(target, dbPath());
  Log::Clear();
  SettingsDatabase db(dbPath());
  EXPECT_TRUE(db.isInMemoryOnly());
  EXPECT_TRUE(Log::Contains("is a link to a missing file"));
  StoredSettings::SetInt("seassionCount", 1);
  EXPECT_TRUE(db.Flush());
  // Opening through the link would have created the target. Its absence, with the link still in
  // place, shows that nothing was followed or replaced.
  EXPECT_FALSE(fs::exists(target));
  EXPECT_TRUE(fs::is_symlink(dbPath()));
}

TEST_F(SettingsFileTest, ToolsThatOnlyReadChangeNothing) {
  SaveProgress();
  const auto before = fs::last_write_time(dbPath());
  {
    SettingsDatabase db(dbPath(), {.readOnly = true});
    db.InstallKeys(StoreKeys::FromBuildConfig());
    EXPECT_EQ(SecureSettings::GetInt("CurrentLevel", 1), 12);
    // The write changes only the copy in memory and Flush still returns true. The file keeps both
    // its time stamp and the old value 3.
    StoredSettings::SetInt("seassionCount", 9);
    EXPECT_TRUE(db.Flush());
  }
  EXPECT_EQ(fs::last_write_time(dbPath()), before);
  ExpectProgress(12, 3);
}

// Tools and tests open a save with no engine running: the database uses no engine state.
TEST_F(SettingsFileTest, ASaveOpensAndSavesWithNoEngineRunning) {
  Log::Clear();
  SaveProgress();
  ExpectProgress(12, 3);
  EXPECT_FALSE(Log::Contains("Engine state used with no engine running"));
}
