/*
 * Runs the studio server, its analytics report and the game as real processes, and checks what
 * passes between them. The server serves a folder on a free local port and collects the events
 * that games post to it. The report then reads those events from a game's data folder, a
 * collector's folder or a shared database. Since a count can be compared from both ends, the tests
 * can tell a lost event from one stored twice. Others cover stopping by signal, reading without
 * writing, and the exit codes for bad data (1) and bad arguments (2).
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/LoopbackClients.h"
#include "support/ScratchDatabase.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
// Used both for the file put in the served folder and for the path asked of the server, so the two
// cannot drift apart.
constexpr const char* kGameTuningFile = "Brimfold3D_XML_CONSTANTS_Android.xml";

// `brimfold-studio --serve DIR --port 0`, and the address it prints on its first line.
struct StudioProcess {
  explicit StudioProcess(const fs::path& dir, const std::vector<std::string>& extra = {})
      : process(Arguments(dir, extra)) {
    const std::string first = process.ReadLine();
    const auto at = first.find("http://127.0.0.1:");
    if (at != std::string::npos) address = first.substr(at, first.find(' ', at) - at);
  }
  static std::vector<std::string> Arguments(const fs::path& dir, const std::vector<std::string>& extra) {
    std::vector<std::string> args = {BRIMFOLD_STUDIO_BINARY, "--serve", dir.string(), "--port", "0"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  }
  ChildProcess process;
  std::string address;
};

// `brimfold-studio --analytics-report ARGS --json`: its answer and exit code.
json Report(const std::string& args, int* exitCode = nullptr) {
  // The echo adds the exit code after the JSON, so one captured text carries both.
  const std::string out = RunCommand(std::string(BRIMFOLD_STUDIO_BINARY) + " --analytics-report --json " + args +
                                     " 2>/dev/null; echo \"exit $?\"");
  // Searches from the end, so the word "exit" inside the report cannot be taken for the added
  // line; the 5 skips "exit " itself.
  if (exitCode) *exitCode = std::stoi(out.substr(out.rfind("exit ") + 5));
  const auto end = out.rfind("exit ");
  // With exceptions off, unreadable output becomes a discarded value instead of ending the test
  // here.
  return json::parse(out.substr(0, end), nullptr, false);
}

// Adds up all entries with this name. A report that did not parse is no object and counts as 0, so
// it shows up as a failed comparison.
int64_t Count(const json& report, const std::string& name) {
  int64_t n = 0;
  if (report.is_object())
    for (const auto& e : report["events"])
      if (e["name"] == name) n += e["count"].get<int64_t>();
  return n;
}

// A plain headless run of `seconds` with the tuning server and the collector at `address`.
void PlayHeadless(const fs::path& data, const std::string& address, double seconds) {
  RunCommand(std::string(BRIMFOLD_BINARY) + " --headless --seconds " + std::to_string(seconds) + " --data-dir " +
             data.string() + " --tuning-server " + address + " --analytics-collector " + address +
             "/analytics/events >/dev/null 2>&1");
}
}  // namespace

// The studio's set-up: one local server, games pointed at it, and the two reports agreeing.
TEST(StudioServerProgram, TheCollectorHasEveryEventOfTheGameOnce) {
  TempDir dir;
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // server starts.
  std::ofstream(dir.path() / kGameTuningFile) << "<CONSTATNS><TEST_STATUS>1</TEST_STATUS></CONSTATNS>";
  StudioProcess studio(dir.path());
  ASSERT_FALSE(studio.address.empty());
  EXPECT_EQ(Fetch(studio.address + "/GameManager/XmlResponse/" + kGameTuningFile).body,
            "<CONSTATNS><TEST_STATUS>1</TEST_STATUS></CONSTATNS>");

  const fs::path data = dir.path() / "data";
  // Two runs in one data folder make two launches. The second run finds the first one's events in
  // the folder and must not have them counted again.
  PlayHeadless(data, studio.address, 6);
  PlayHeadless(data, studio.address, 6);
  const json game = Report("--data-dir " + data.string());
  const json collected = Report("--collector " + dir.str());
  EXPECT_EQ(Count(game, "Launch"), 2) << game.dump();
  EXPECT_EQ(Count(collected, "Launch"), 2) << collected.dump();
  EXPECT_EQ(game["total"], collected["total"]);
  // A queue of 0 means that the game has delivered all its events of that name; with equal totals,
  // both sides then agree.
  for (const auto& e : game["events"]) EXPECT_EQ(e["queued"], 0) << e.dump();

  studio.process.Signal(SIGTERM);
  EXPECT_EQ(studio.process.Wait(), 0);
}

// Two studio servers on one PostgreSQL database keep one collection and one leaderboard, and
// the report reads them from the database.
TEST(StudioServerProgram, TwoServersOnOneDatabaseServerKeepOneTruth) {
  ScratchDatabase db("postgresql");
  REQUIRE_DATABASE(db);
  TempDir dir;
  // Both servers get the same database but their own ports, so whatever one knows of the other's
  // requests has to come from the database.
  StudioProcess first(dir.path(), {"--database", db.target()}), second(dir.path(), {"--database", db.target()});
  ASSERT_FALSE(first.address.empty() || second.address.empty());
  EXPECT_EQ(Fetch(first.address + "/health").body, R"({"database":"ok"})");
  const std::string batch =
      R"({"batch":"i:1-2","install":"i","events":[{"seq":1,"service":"appAnalytics","name":"Launch","time":1,"parameters":{}},)"
      R"({"seq":2,"service":"appAnalytics","name":"Launch","time":2,"parameters":{}}]})";
  EXPECT_EQ(Fetch(first.address + "/analytics/events", &batch).status, 200);
  // The same batch goes to the other server: both events, seq 1 and 2, must be recognised as
  // already stored, which a memory kept per server could not do.
  EXPECT_EQ(json::parse(Fetch(second.address + "/analytics/events", &batch).body)["duplicates"], 2) << "sent again";

  const std::string ask = R"({"player":"p1"})";
  const std::string token = json::parse(Fetch(first.address + "/leaderboard/register", &ask).body).value("token", "");
  // The player registered through the first server is taken on the second as well, hence 409. The
  // token issued by the first is then accepted by the second for posting a score.
  EXPECT_EQ(Fetch(second.address + "/leaderboard/register", &ask).status, 409);
  const std::string post = json{{"leaderboard", "levels"}, {"player", "p1"}, {"name", "Ann"}, {"score", 7}, {"token", token}}.dump();
  EXPECT_EQ(Fetch(second.address + "/leaderboard/scores", &post).status, 200);
  const std::string top = R"({"leaderboard":"levels"})";
  EXPECT_EQ(json::parse(Fetch(first.address + "/leaderboard/top", &top).body)["scores"][0]["score"], 7);

  // The quotes keep the shell from acting on characters such as & or ? in the database address.
  const json report = Report("--collector '" + db.target() + "'");
  // Two and not four, although the batch was sent twice.
  EXPECT_EQ(Count(report, "Launch"), 2) << report.dump();
  EXPECT_EQ(report["database"].get<std::string>().find("password"), std::string::npos);
}

TEST(StudioServerProgram, StopSignalsEndItWithinASecondWhateverItsClientsDo) {
  for (const int signal : {SIGTERM, SIGINT}) {
    TempDir dir;
    // The tuning file is a pipe nobody writes, and one client connects and says nothing.
    ASSERT_EQ(mkfifo((dir.path() / kGameTuningFile).c_str(), 0600), 0);
    // Each signal gets a server and folder of its own, as the first server is gone after its
    // signal.
    StudioProcess studio(dir.path());
    ASSERT_FALSE(studio.address.empty());
    // Opening a pipe for reading normally blocks until somebody writes, so the server has to
    // answer without waiting on it.
    EXPECT_EQ(Fetch(studio.address + "/GameManager/XmlResponse/" + kGameTuningFile).body, "not a regular file");
    const int port = std::stoi(studio.address.substr(studio.address.rfind(':') + 1));
    RawClient idle(port);
    RawClient halfway(port);
    // Promises 100,000 bytes and sends 8, which leaves the server in the middle of a request when
    // the signal arrives.
    halfway.Send("POST /analytics/events HTTP/1.1\r\nHost: x\r\nContent-Length: 100000\r\n\r\n{\"batch\"");
    ASSERT_TRUE(idle.connected() && halfway.connected());
    studio.process.Signal(signal);
    // A limit of one second: neither open connection may hold up the exit.
    EXPECT_EQ(studio.process.Wait(std::chrono::seconds(1)), 0) << "signal " << signal;
  }
}

TEST(StudioServerProgram, KillNineRightAfterAnEventKeepsIt) {
  TempDir dir;
  ChildProcess game({BRIMFOLD_BINARY, "--headless", "--automation", "--data-dir", dir.str()});
  game.WriteLine(R"({"cmd":"advance","seconds":5.05})");
  // The answer arrives after the advance has run, so the launch event was recorded before the
  // kill.
  const json answer = json::parse(game.ReadLine(), nullptr, false);
  ASSERT_TRUE(answer.is_object() && answer["ok"] == true) << answer.dump();
  // SIGKILL cannot be caught, so no quitting or saving code runs; the event counts only if it was
  // already written to the database.
  game.Signal(SIGKILL);
  // The shell's convention for death by signal: 128 + 9 = 137.
  EXPECT_EQ(game.Wait(), 128 + SIGKILL);
  EXPECT_EQ(Count(Report("--data-dir " + dir.str()), "Launch"), 1);
}

// A report only reads: beside a running game, after it, and in a folder it may not write, it
// counts the events and leaves the folder as it found it.
TEST(StudioServerProgram, AReportReadsBesideARunningGameAndInAReadOnlyFolderAndWritesNothing) {
  TempDir dir;
  // Describes each file by name, size and time of last change, so a rewrite with the same size
  // still shows. Sorted, because a directory is listed in no fixed order.
  const auto listing = [&] {
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(dir.path()))
      files.push_back(entry.path().filename().string() + " " + std::to_string(entry.file_size()) + " " +
                      std::to_string(entry.last_write_time().time_since_epoch().count()));
    std::sort(files.begin(), files.end());
    return files;
  };
  {
    ChildProcess game({BRIMFOLD_BINARY, "--headless", "--automation", "--data-dir", dir.str()});
    game.WriteLine(R"({"cmd":"advance","seconds":5.05})");
    ASSERT_EQ(json::parse(game.ReadLine(), nullptr, false).value("ok", false), true);
    int code = -1;
    EXPECT_EQ(Count(Report("--data-dir " + dir.str(), &code), "Launch"), 1);
    EXPECT_EQ(code, 0);
    game.WriteLine(R"({"cmd":"advance","seconds":1})");  // the game plays on
    EXPECT_EQ(json::parse(game.ReadLine(), nullptr, false).value("ok", false), true);
    game.WriteLine(R"({"cmd":"quit"})");
    game.ReadLine();
    // The game must be gone before the first listing, or its own writes would look like the
    // report's.
    EXPECT_EQ(game.Wait(), 0);
  }
  const auto before = listing();
  EXPECT_EQ(Count(Report("--data-dir " + dir.str()), "Launch"), 1);
  EXPECT_EQ(listing(), before);

  // Permissions do not bind root: the read-only report then runs as another user.
  const bool root = geteuid() == 0;
  if (root) {
    // Hands the folder and the two files to the user id that setpriv switches to, so that the
    // report may still read them.
    for (const fs::path& p : {dir.path(), dir.path() / "settings.db", dir.path() / "settings.salt"})
      ASSERT_EQ(chown(p.c_str(), 65534, 65534), 0);
  }
  // Takes the write permission from everyone, the owner included.
  chmod(dir.str().c_str(), 0555);
  const std::string user = root ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  const std::string out = RunCommand(user + BRIMFOLD_STUDIO_BINARY + " --analytics-report --json --data-dir " + dir.str() +
                                     " 2>&1; echo \"exit $?\"");
  // Given back before the checks, so the folder can be cleaned up whether they pass or not.
  chmod(dir.str().c_str(), 0755);
  EXPECT_NE(out.find("exit 0"), std::string::npos) << out;
  EXPECT_EQ(Count(json::parse(out.substr(0, out.rfind("exit ")), nullptr, false), "Launch"), 1) << out;
  EXPECT_EQ(listing(), before);
}

TEST(StudioServerProgram, AReportOnAMissingOrDamagedDatabaseSaysSoAndExitsOne) {
  TempDir dir;
  fs::create_directories(dir.path() / "damaged");
  // 8192 letters do not begin with the SQLite header, so the file cannot be opened as a database.
  std::ofstream(dir.path() / "damaged" / "settings.db") << std::string(8192, 'x');
  fs::create_directories(dir.path() / "foreign");
  sqlite3* foreign = nullptr;
  sqlite3_open((dir.path() / "foreign" / "settings.db").c_str(), &foreign);
  // A sound SQLite file that lacks the events table, which must give a different message from a
  // damaged one.
  sqlite3_exec(foreign, "CREATE TABLE plain_settings(key TEXT PRIMARY KEY, type INTEGER, value)", nullptr, nullptr,
               nullptr);
  sqlite3_close(foreign);
  struct Case {
    std::string args;
    std::string message;
  };
  const Case cases[] = {
      {"--data-dir " + (dir.path() / "none").string(), "no analytics database at"},
      {"--collector " + dir.str(), "no analytics database at"},
      {"--data-dir " + (dir.path() / "damaged").string(), "is not a readable analytics database"},
      {"--data-dir " + (dir.path() / "foreign").string(), "it holds no analytics events table"},
  };
  for (const Case& c : cases) {
    const std::string out = RunCommand(std::string(BRIMFOLD_STUDIO_BINARY) + " --analytics-report " + c.args +
                                       " 2>&1 >/dev/null; echo \"exit $?\"");
    EXPECT_NE(out.find(c.message), std::string::npos) << c.args << ": " << out;
    EXPECT_NE(out.find("exit 1"), std::string::npos) << c.args << ": " << out;
  }
  EXPECT_FALSE(fs::exists(dir.path() / "none" / "settings.db"));  // reading creates nothing
}

TEST(StudioServerProgram, BadServerAndReportArgumentsPrintOneLineAndExitTwo) {
  TempDir dir;
  const std::string folder = dir.str();
  // The cases mix a missing mode, options without the mode they belong to, two modes at once,
  // unusable paths, and values that are out of range or of the wrong kind.
  const std::string cases[] = {
      "",
      "--collector " + folder,
      "--json",
      "--data-dir " + folder,
      "--serve-tuning /dev/zero",
      "--serve /no/such/folder",
      "--serve " + folder + " --serve-tuning " BRIMFOLD_SOURCE_DIR "/assets/scene/tuning_record.xml",
      "--serve " + folder + " --analytics-report",
      "--analytics-report --collector " + folder + " --data-dir " + folder,
      "--database postgresql://127.0.0.1/studio",
      "--serve " + folder + " --database mysql://127.0.0.1/studio",
      "--serve " + folder + " --database-pool 0",
      "--connections-per-address 3"};
  for (const std::string& args : cases) {
    const std::string out =
        RunCommand(std::string(BRIMFOLD_STUDIO_BINARY) + " " + args + " 2>&1 >/dev/null; echo \"exit $?\"");
    EXPECT_NE(out.find("exit 2"), std::string::npos) << args << ": " << out;
    // Two newlines: one ends the error message, the other the line added by echo.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 2) << args << ": " << out;
  }
  // The game has neither the server nor the report: a player's program serves nothing.
  for (const std::string& args :
       {"--serve " + folder, std::string("--analytics-report"), std::string("--analytics-collector ftp://127.0.0.1:1")}) {
    // The ftp address tests the other refusal: the game does know the collector option, but not
    // with that scheme.
    const std::string out = RunCommand(std::string(BRIMFOLD_BINARY) + " " + args + " 2>&1 >/dev/null; echo \"exit $?\"");
    EXPECT_NE(out.find("exit 2"), std::string::npos) << args << ": " << out;
  }
}
