/*
 * Checks how values fetched from a remote document reach the live tuning record, and when they
 * must not. The fixture serves a JSON file from a local server, points the game's configuration at
 * it, and builds the tuning manager together with the remote configuration component. Tests write
 * the document, call Make and then Settle, and read the outcome from the record, the log, the
 * number of requests and the announcements heard. Stored settings survive Restart, which is how
 * the cache tests carry one run's fetch into the next. The last test does the same with the two
 * real programs as separate processes.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "config/Custom_RemoteConfig.h"
#include "config/XML_CONSTANTS.h"
#include "platform/core/BuildConfig.h"
#include "platform/core/DateTime.h"
#include "platform/core/Log.h"
#include "platform/services/HttpClient.h"
#include "platform/services/RemoteConfig.h"
#include "platform/services/StudioServer.h"
#include "platform/services/TuningServer.h"
#include "platform/storage/StoredSettings.h"
#include "support/ChildProcess.h"
#include "support/DrippingServer.h"
#include "support/HeadlessFixture.h"
#include "support/TextFiles.h"

namespace fs = std::filesystem;
using RemoteMode = Custom_RemoteConfig::DISABLE_MODE;

namespace {

// The fixed multiplier 2 and power factor 3 let a test recognise an entry field that no remote
// value has touched.
UPGRADES Upgrade(float startingCost) {
  UPGRADES u;
  u.STARTING_COST = startingCost;
  u.PRICE_MULTIPLIER = 2;
  u.PRICE_POWER_FACTOR = 3;
  return u;
}

// A studio server whose remote_config.json a test rewrites; it can also refuse with 429.
class RemoteConfigTest : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    document = serverDir.path() / "remote_config.json";
    WriteAll(document, "{}");
    // The file is looked up again for each request, so a test changes the answer just by rewriting
    // the document. Refused requests are counted too.
    server.Get(RemoteConfig::kDocumentPath, [this](const StudioServer::Request&) {
      ++requests;
      if (refuse) return StudioServer::Reply{429, "slow down", "text/plain"};
      return StudioServer::FileReply(document.string(), "application/json");
    });
    server.Start(0);
    // Comes after Start, because port 0 lets the system choose the port and the address is known
    // only then.
    BuildConfig::Override("services.remoteConfig", server.baseAddress());
  }

  // The tuning manager (no download) with four upgrade entries, and remote configuration.
  Custom_RemoteConfig& Make(RemoteMode mode = RemoteMode::NONE, size_t upgradeEntries = 4) {
    events = 0;
    scene().BeginLoad();
    auto& tuning = scene().CreateObject("XML_CONSTANTS").AddComponent<XML_CONSTANTS>();
    tuning.projectname = "Test";
    tuning.isServerEnabled = false;
    // Starting costs become 10, 20, 30 and 40. The tests address the entries in the order OFFLINE,
    // COIN, FUEL, SPEED, so UPGRADE_SPEED keys belong to index 3.
    for (size_t i = 0; i < upgradeEntries; ++i) tuning.VARIABLE.upgrades.push_back(Upgrade(10.0f * (i + 1)));
    XML_CONSTANTS::on_XML_Loaded->Add([this] { ++events; });
    auto& rc = scene().CreateObject("Custom_RemoteConfig").AddComponent<Custom_RemoteConfig>();
    rc._DISABLE_MODE = mode;
    scene().EndLoad();
    return rc;
  }
  // Runs frames until the fetch and everything it queued have been handled.
  void Settle() {
    // Each round runs a frame, which can start or take in a download, then waits for the network
    // to fall idle, so the result of one round is handled by the frame of the next. A failed
    // assertion leaves only this helper, not the test that called it.
    for (int i = 0; i < 6; ++i) {
      Frames(1);
      ASSERT_TRUE(HttpClient::WaitIdle());
    }
  }
  void Restart() {
    // The data folder and the server stay as they are; only the engine and the log begin anew, so
    // log counts cover a single run.
    StartEngine();
    Log::Clear();
  }
  // Gives a reference into the current manager, so it must be asked for again after Restart, and a
  // test that needs the old values must copy them.
  CONSTATNS& record() { return XML_CONSTANTS::instance->VARIABLE; }
  // Events other than the manager's own one 0.02 s after start.
  int remoteEvents() const { return events - 1; }

  TempDir serverDir;
  fs::path document;
  StudioServer server;
  // Atomic because the request handler need not run on the test's thread; the same goes for
  // refuse.
  std::atomic<int> requests{0};
  std::atomic<bool> refuse{false};
  int events = 0;
};
}  // namespace

// Covers the conversions in one document: a number written as a string, a whole number written as
// 3.0, and integers beyond 32 bits. All the values arrive with a single announcement, and the keys
// registered but never applied keep the record's own numbers although the document serves others.
TEST_F(RemoteConfigTest, FetchedValuesGoIntoTheLiveRecordAndTheManagerAnnouncesThem) {
  WriteAll(document, R"({"FREQUENCY_NUMBER": 7, "FUEL_BASE": 12.5, "TIMESCALE": "0.75",
    "HIT_FEEDBACK": 4294967299, "CONTINUE_FREQUENCY": 2147483648, "BANNER_ENABLED": 3.0,
    "UPGRADE_COIN_PRICE_MULTIPLIER": 6, "UPGRADE_SPEED_STARTING_COST": 99.5,
    "BONUS_SCALE": 9, "MIN_LEVEL_FOR_AD": 1, "FREQUENCY_DURATION": 1})");
  Custom_RemoteConfig& rc = Make();
  Settle();
  EXPECT_EQ(rc.dependencyStatus, RemoteConfig::DependencyStatus::Available);
  EXPECT_TRUE(rc.isServiceInitialized);
  // The component points at the manager's record itself and holds no copy, so applied values are
  // visible to its readers at once.
  EXPECT_EQ(rc.VARIABLE, &record());
  for (const char* line : {"RemoteConfig configured and ready!", "Fetching data...", "Fetch completed successfully!",
                           "Remote data loaded and ready (last fetch time ", "duration 60"})
    EXPECT_EQ(Log::Count(line), 1u) << line;
  EXPECT_EQ(remoteEvents(), 1);
  const CONSTATNS& v = record();
  EXPECT_EQ(v.FREQUENCY_NUMBER, 7);
  EXPECT_FLOAT_EQ(v.FUEL_BASE, 12.5f);
  EXPECT_FLOAT_EQ(v.TIMESCALE, 0.75f);
  EXPECT_EQ(v.HIT_FEEDBACK, 3);                // 2^32 + 3 keeps its low 32 bits
  EXPECT_EQ(v.CONTINUE_FREQUENCY, INT32_MIN);  // 2^31 as well
  EXPECT_EQ(v.BANNER_ENABLED, 3);
  EXPECT_FLOAT_EQ(v.upgrades[1].PRICE_MULTIPLIER, 6);
  EXPECT_FLOAT_EQ(v.upgrades[3].STARTING_COST, 99.5f);
  EXPECT_FLOAT_EQ(v.upgrades[3].PRICE_MULTIPLIER, 2);  // not served: as it was
  // Registered with a default, never applied.
  EXPECT_FLOAT_EQ(v.BONUS_SCALE, 1.4f);
  EXPECT_EQ(v.MIN_LEVEL_FOR_AD, 5);
  EXPECT_FLOAT_EQ(v.FREQUENCY_DURATION, 60);
  // A key the document lacks answers the record's value at registration.
  RemoteConfig::ValueSource source{};
  // OFFLINE is the first entry, whose starting cost Make set to 10.
  EXPECT_DOUBLE_EQ(rc.service()->GetDouble("UPGRADE_OFFLINE_STARTING_COST", &source), 10);
  EXPECT_EQ(source, RemoteConfig::ValueSource::Default);
}

// GLOBAL still fetches and logs the data as ready; it only skips applying it, so the record keeps
// 2 and no second announcement comes. The later modes can be answered from the cache of the first,
// which holds the same 7.
TEST_F(RemoteConfigTest, OnlyGlobalKeepsTheFetchedValuesOut) {
  WriteAll(document, R"({"FREQUENCY_NUMBER": 7})");
  const std::pair<RemoteMode, bool> cases[] = {
      {RemoteMode::NONE, true}, {RemoteMode::EDITOR, true}, {RemoteMode::MOBILE, true}, {RemoteMode::GLOBAL, false}};
  for (const auto& [mode, applies] : cases) {
    Restart();
    Make(mode);
    Settle();
    EXPECT_TRUE(Log::Contains("Remote data loaded and ready")) << static_cast<int>(mode);
    EXPECT_EQ(record().FREQUENCY_NUMBER, applies ? 7 : 2) << static_cast<int>(mode);
    EXPECT_EQ(remoteEvents(), applies ? 1 : 0) << static_cast<int>(mode);
  }
}

// With two entries only OFFLINE and COIN have a place to go. The FUEL and SPEED keys are named
// together in one line, and the keys that do fit are still applied and announced.
TEST_F(RemoteConfigTest, UpgradeKeysBeyondTheRecordsEntriesAreLeftOutWithOneLine) {
  WriteAll(document, R"({"UPGRADE_OFFLINE_STARTING_COST": 1, "UPGRADE_COIN_STARTING_COST": 2,
    "UPGRADE_FUEL_STARTING_COST": 3, "UPGRADE_SPEED_PRICE_POWER_FACTOR": 4})");
  Make(RemoteMode::NONE, 2);
  Settle();
  ASSERT_EQ(record().upgrades.size(), 2u);
  EXPECT_FLOAT_EQ(record().upgrades[0].STARTING_COST, 1);
  EXPECT_FLOAT_EQ(record().upgrades[1].STARTING_COST, 2);
  EXPECT_EQ(Log::Count("Remote configuration: not applied: UPGRADE_FUEL_STARTING_COST (the record has 2 upgrade "
                       "entries), UPGRADE_SPEED_PRICE_POWER_FACTOR"),
            1u);
  EXPECT_EQ(remoteEvents(), 1);
}

// Whatever the document holds, what cannot be read changes nothing, says so in one line, and
// the readable rest of the document still applies.
TEST_F(RemoteConfigTest, UnreadableDocumentsAndEntriesChangeNothingAndLogOnce) {
  // The text in line must be logged exactly once, and no other line of the remote configuration
  // may appear beside it.
  struct Case {
    const char* body;
    const char* line;
    bool readable;  // FREQUENCY_NUMBER 7 gets through
  };
  // How far a bad value reaches depends on where it fails. 1e400 does not fit a double, so the
  // whole document is rejected and even FREQUENCY_NUMBER is lost; 1e300 parses but is too large
  // for its field, so that key alone is dropped. Unknown keys are listed in alphabetical order,
  // hence ALSO_NONE before NO_SUCH_KEY although the document has them the other way round.
  const Case cases[] = {
      {"<!DOCTYPE html><p>portal</p>", "is not a JSON object", false},
      {"[1, 2]", "is not a JSON object", false},
      {R"({"FREQUENCY_NUMBER": 7, "FUEL_BASE": 1e400})", "is not a JSON object", false},
      {R"({"FREQUENCY_NUMBER": 7, "NO_SUCH_KEY": 1, "ALSO_NONE": "x"})", "unknown keys ALSO_NONE, NO_SUCH_KEY", true},
      {R"({"FREQUENCY_NUMBER": 7, "HIT_FEEDBACK": "loud", "TIMESTEP": [1], "BANNER_ENABLED": true,
          "MIN_CUBE_MAGNETISM": 2.5, "FREQUENCY_TYPE": 1e30, "GDPR_ENABLED": null})",
       "unreadable values", true},
      {R"({"FREQUENCY_NUMBER": 7, "SWIPE_SENSITIVITY": 1e300})", "not applied: SWIPE_SENSITIVITY (beyond the range",
       true},
      {R"({"FREQUENCY_NUMBER": 7, "SWIPE_SENSITIVITY": 0})", "SWIPE_SENSITIVITY 0 is refused", true},
      {R"({"FREQUENCY_NUMBER": 7, "UPGRADE_COIN_STARTING_COST": -5})", "upgrades[1].STARTING_COST -5 is refused", true},
  };
  for (const Case& c : cases) {
    Restart();
    // Removes what the previous case stored; a fetch so soon after the last one would otherwise be
    // answered from the cache and never see the new body.
    StoredSettings::DeleteAll();
    WriteAll(document, c.body);
    Make();
    // A copy, taken before any frame has run, so the fetch cannot have changed it yet; after,
    // below, refers to the live record.
    const CONSTATNS before = record();
    Settle();
    const CONSTATNS& after = record();
    EXPECT_EQ(after.FREQUENCY_NUMBER, c.readable ? 7 : 2) << c.body;
    EXPECT_EQ(after.HIT_FEEDBACK, before.HIT_FEEDBACK) << c.body;
    EXPECT_EQ(after.TIMESTEP, before.TIMESTEP) << c.body;
    EXPECT_EQ(after.BANNER_ENABLED, before.BANNER_ENABLED) << c.body;
    EXPECT_EQ(after.MIN_CUBE_MAGNETISM, before.MIN_CUBE_MAGNETISM) << c.body;
    EXPECT_EQ(after.FREQUENCY_TYPE, before.FREQUENCY_TYPE) << c.body;
    EXPECT_EQ(after.SWIPE_SENSITIVITY, before.SWIPE_SENSITIVITY) << c.body;
    EXPECT_EQ(after.upgrades[1].STARTING_COST, before.upgrades[1].STARTING_COST) << c.body;
    EXPECT_EQ(Log::Count(c.line), 1u) << c.body;
    EXPECT_EQ(Log::Count("Remote configuration: "), 1u) << c.body;
    EXPECT_EQ(remoteEvents(), c.readable ? 1 : 0) << c.body;
  }
}

TEST_F(RemoteConfigTest, AFetchWithinTenHoursIsAnsweredFromTheCache) {
  WriteAll(document, R"({"FREQUENCY_NUMBER": 7})");
  Make();
  Settle();
  ASSERT_EQ(requests.load(), 1);
  WriteAll(document, R"({"FREQUENCY_NUMBER": 8})");
  // Each case holds the hours passed, the value expected and the total of requests so far. At 9.9
  // hours the old 7 comes back without a request; at 10.1 the server is asked a second time and
  // gives 8. An answer from the cache does not renew its age, or the second case would find it
  // only 0.2 hours old.
  const std::tuple<double, int32_t, int> cases[] = {{9.9, 7, 1}, {10.1, 8, 2}};
  for (const auto& [hoursLater, expected, asked] : cases) {
    Restart();
    // Set before Make, so the new run's first fetch already sees the later time.
    WallClock::SetOffsetSeconds(hoursLater * 3600);
    Make();
    Settle();
    EXPECT_EQ(requests.load(), asked) << hoursLater;
    EXPECT_EQ(record().FREQUENCY_NUMBER, expected) << hoursLater;
    EXPECT_TRUE(Log::Contains("Fetch completed successfully!")) << hoursLater;
  }
}

// A start that cannot fetch leaves the record as the tuning file made it, whatever an earlier
// run fetched.
TEST_F(RemoteConfigTest, AStartWithoutNetworkLeavesTheRecordUnchanged) {
  // The first run fetches both values successfully, so there is something stored that the second
  // run could wrongly bring back.
  WriteAll(document, R"({"FREQUENCY_NUMBER": 7, "UPGRADE_FUEL_PRICE_MULTIPLIER": 5})");
  Make();
  Settle();
  server.Stop();
  Restart();
  // Without this shift the cache would answer and the stopped server would go unnoticed.
  WallClock::SetOffsetSeconds(11 * 3600);  // the cache has expired
  Make();
  Settle();
  EXPECT_TRUE(Log::Contains("Fetch encountered an error."));
  EXPECT_TRUE(Log::Contains("Fetch failed for unknown reason"));
  EXPECT_FALSE(Log::Contains("Using the remote values fetched at "));
  EXPECT_EQ(record().FREQUENCY_NUMBER, 2);
  // Index 2 is FUEL: it holds the 2 from Upgrade, not the 5 fetched by the earlier run.
  EXPECT_FLOAT_EQ(record().upgrades[2].PRICE_MULTIPLIER, 2);
  EXPECT_EQ(remoteEvents(), 0);
}

// A throttled fetch is not tried again by itself; a fetch asked for after the end time is.
TEST_F(RemoteConfigTest, AThrottledFetchIsNotRetriedWhenTheThrottleEnds) {
  WriteAll(document, R"({"FREQUENCY_NUMBER": 7})");
  refuse = true;
  Custom_RemoteConfig& rc = Make();
  Settle();
  EXPECT_EQ(Log::Count("Fetch throttled until "), 1u);
  EXPECT_EQ(rc.service()->Info().lastFetchFailureReason, RemoteConfig::FetchFailureReason::Throttled);
  EXPECT_EQ(record().FREQUENCY_NUMBER, 2);
  // From here on the server would answer, so a request count that stays at 1 shows that the game
  // itself holds the fetch back.
  refuse = false;
  rc.Fetch_Btn_Click();  // asked again before the end: the server hears nothing
  Settle();
  Advance(5);
  EXPECT_EQ(requests.load(), 1);
  EXPECT_EQ(record().FREQUENCY_NUMBER, 2);
  // Moves the clock past the end of the throttle. The frames that follow show that the passing of
  // time alone sends nothing; only the click further down does.
  WallClock::SetOffsetSeconds(61);
  Settle();
  Advance(5);
  EXPECT_EQ(requests.load(), 1);
  EXPECT_EQ(record().FREQUENCY_NUMBER, 2);
  rc.Fetch_Btn_Click();
  Settle();
  EXPECT_EQ(requests.load(), 2);
  EXPECT_EQ(record().FREQUENCY_NUMBER, 7);
}

// The remote values outrank the tuning file even when the file comes in after them.
TEST_F(RemoteConfigTest, ATuningFileArrivingLaterKeepsTheRemoteValues) {
  // Builds its objects by hand instead of calling Make, because here the tuning manager must
  // download its file. The remote values land first, and the file is released afterwards with a
  // different FREQUENCY_NUMBER.
  TempDir tuningDir;
  const fs::path file = tuningDir.path() / "Test_XML_CONSTANTS_Android.xml";
  WriteAll(file, "<CONSTATNS><FUEL_BASE>9</FUEL_BASE><FREQUENCY_NUMBER>4</FREQUENCY_NUMBER></CONSTATNS>");
  TuningServer tuning(file.string());
  tuning.Bind(0);  // the download waits until Serve
  BuildConfig::Override("services.tuningServer", tuning.baseAddress());
  WriteAll(document, R"({"FREQUENCY_NUMBER": 7})");

  scene().BeginLoad();
  auto& manager = scene().CreateObject("XML_CONSTANTS").AddComponent<XML_CONSTANTS>();
  manager.projectname = "Test";
  manager.isServerEnabled = true;
  std::vector<int32_t> heard;
  XML_CONSTANTS::on_XML_Loaded->Add([&heard] { heard.push_back(XML_CONSTANTS::instance->VARIABLE.FREQUENCY_NUMBER); });
  scene().CreateObject("Custom_RemoteConfig").AddComponent<Custom_RemoteConfig>();
  scene().EndLoad();
  // The tuning download holds a worker, so wait for the remote values a little at a time.
  for (int i = 0; i < 50 && record().FREQUENCY_NUMBER != 7; ++i) {
    // The tuning download is still pending, so the network cannot fall idle and each wait runs
    // into its 50 ms limit. Fifty rounds allow about 2.5 s for the remote values.
    HttpClient::WaitIdle(std::chrono::milliseconds(50));
    Frames(1);
  }
  ASSERT_EQ(record().FREQUENCY_NUMBER, 7);
  tuning.Serve();
  ASSERT_TRUE(HttpClient::WaitIdle());
  Frames(1);
  ASSERT_TRUE(Log::Contains("Loaded From Server "));
  // The file is applied where it does not compete: FUEL_BASE takes its 9, while its
  // FREQUENCY_NUMBER of 4 gives way to the remote 7.
  EXPECT_FLOAT_EQ(record().FUEL_BASE, 9);
  EXPECT_EQ(record().FREQUENCY_NUMBER, 7);
  ASSERT_FALSE(heard.empty());
  // Listeners read the record when it is announced, so the last announcement must already carry
  // the remote value.
  EXPECT_EQ(heard.back(), 7);
}

// The studio's set-up: `brimfold-studio --serve DIR` and a game pointed at it from the command line.
// The server answers, but a byte at a time, never silent long enough to stall: the fetch
// still ends, as a failure, at the downloads' deadline instead of staying in flight.
TEST_F(RemoteConfigTest, AServerDrippingItsAnswerFailsTheFetchAtTheDeadline) {
  DrippingServer drip(std::chrono::milliseconds(200));
  // Starts from the usual test configuration so that only the deadline changes. The address
  // override follows the load and replaces the one made in SetUp.
  nlohmann::json config = nlohmann::json::parse(TestConfigText());
  config["downloads"]["deadlineSeconds"] = 1;
  BuildConfig::LoadText(config.dump(), "test-build.json");
  BuildConfig::Override("services.remoteConfig", drip.baseAddress());
  Custom_RemoteConfig& rc = Make();
  Settle();
  EXPECT_TRUE(Log::Contains("not finished within 1 s"));
  EXPECT_TRUE(Log::Contains("Fetch encountered an error."));
  EXPECT_EQ(rc.service()->Info().lastFetchStatus, RemoteConfig::LastFetchStatus::Failure);
}

TEST(RemoteConfigProgram, GamePointedAtTheStudioServerUsesTheServedValue) {
  TempDir dir;
  WriteAll(dir.path() / "remote_config.json", R"({"FREQUENCY_NUMBER": 6})");
  // Port 0 lets the system pick a free port, so the address has to be read from the first line the
  // server prints; it runs up to the next space.
  ChildProcess studio({BRIMFOLD_STUDIO_BINARY, "--serve", dir.str(), "--port", "0"});
  const std::string first = studio.ReadLine();
  const auto at = first.find("http://127.0.0.1:");
  ASSERT_NE(at, std::string::npos) << first;
  const std::string address = first.substr(at, first.find(' ', at) - at);

  // The game reads one command per line: advance, downloads, advance, get, quit. Frames run on
  // both sides of the downloads command, so that a fetch can start before it and be taken in after
  // it. The text is also the format of printf, so it must hold no percent sign. Standard error
  // goes to a file, which leaves only JSON on the output parsed below.
  const std::string cmd =
      "printf "
      "'{\"cmd\":\"advance\",\"seconds\":0.1}\\n{\"cmd\":\"downloads\"}\\n{\"cmd\":\"advance\",\"seconds\":0.1}\\n"
      "{\"cmd\":\"get\",\"names\":[\"XML_CONSTANTS.VARIABLE.FREQUENCY_NUMBER\"]}\\n{\"cmd\":\"quit\"}\\n' "
      "| " BRIMFOLD_BINARY " --headless --automation --data-dir " +
      (dir.path() / "data").string() + " --remote-config-server " + address + " 2>" + (dir.path() / "log.txt").string();
  std::istringstream answers(RunCommand(cmd));
  std::vector<nlohmann::json> lines;
  for (std::string l; std::getline(answers, l);) lines.push_back(nlohmann::json::parse(l));
  ASSERT_EQ(lines.size(), 5u);
  // Replies come in the order of the commands, so index 3 answers the get.
  EXPECT_EQ(lines[3]["values"]["XML_CONSTANTS.VARIABLE.FREQUENCY_NUMBER"], 6);
  std::ifstream log(dir.path() / "log.txt");
  std::stringstream logText;
  logText << log.rdbuf();
  for (const char* line : {"Fetching data...", "Remote data loaded and ready (last fetch time "})
    EXPECT_NE(logText.str().find(line), std::string::npos) << logText.str();
  // The server is expected to handle the signal and exit with 0 rather than be killed by it.
  studio.Signal(SIGTERM);
  EXPECT_EQ(studio.Wait(), 0);
}
