/*
 * Takes one tuning record through its possible sources against a real local HTTP server: the
 * values set in the scene, a cached file in the data directory, and a download that replaces both
 * once it passes its checks. Tests prepare the served file or the cache, build the manager with
 * Make, step frames, then read the recorded load events, the log, stored settings and the live
 * record. The server queues requests until FinishDownload, so the state before an answer can be
 * inspected. FUEL_BASE tells the sources apart: 55 is the scene, 7 the cache and 9 the usual
 * served file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "config/XMLOp.h"
#include "config/XML_CONSTANTS.h"
#include "platform/core/BuildConfig.h"
#include "platform/core/FieldRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/HttpClient.h"
#include "platform/services/TuningServer.h"
#include "platform/storage/RecordXml.h"
#include "platform/storage/StoredSettings.h"
#include "presentation/Quality_Manager.h"
#include "support/HeadlessFixture.h"
#include "support/TextFiles.h"

namespace fs = std::filesystem;
using TuningMode = XML_CONSTANTS::DISABLE_MODE;

namespace {
// Must match the name the manager works out when projectname is "Test". The served file and the
// cache share it, in different directories.
constexpr const char* kFile = "Test_XML_CONSTANTS_Android.xml";

// Only FUEL_BASE departs from the defaults, so a cache written from this text also brings
// MIN_LEVEL_FOR_AD back to 5 from the scene's 9.
std::string RecordText(float fuelBase) {
  CONSTATNS r;
  r.FUEL_BASE = fuelBase;
  return RecordXml::ToString(r);
}

// The server's file: no MIN_LEVEL_FOR_AD element, so it must come out at its default.
const std::string kServed = "<CONSTATNS><FUEL_BASE>9</FUEL_BASE><BANNER_ENABLED>1</BANNER_ENABLED></CONSTATNS>";

// Values copied inside the load event, because a later download overwrites the live record.
struct Seen {
  double time;
  float fuelBase;
  int32_t minLevelForAd;
};

class TuningDownloadTest : public HeadlessFixture {
 protected:
  // Port 0 lets the system pick a free port, so the address is known only after Bind. The override
  // has to follow it and come before Make, where the manager works out its server path.
  void SetUp() override {
    HeadlessFixture::SetUp();
    served = serverDir.path() / kFile;
    WriteAll(served, kServed);
    server = std::make_unique<TuningServer>(served.string());
    server->Bind(0);  // requests queue up until Serve()
    BuildConfig::Override("services.tuningServer", server->baseAddress());
  }
  void TearDown() override {
    server.reset();
    HeadlessFixture::TearDown();
  }

  fs::path cachePath() const { return dataDir.path() / kFile; }

  // The scene's manager: its record differs from the defaults in FUEL_BASE and MIN_LEVEL_FOR_AD.
  XML_CONSTANTS& Make(bool serverOn, TuningMode mode = TuningMode::NONE, int32_t version = 1) {
    events.clear();
    // Fields are filled in between BeginLoad and EndLoad so that the manager's start-up code
    // already sees them; the disable mode, for one, is applied by the time EndLoad returns.
    scene().BeginLoad();
    auto& m = scene().CreateObject("XML_CONSTANTS").AddComponent<XML_CONSTANTS>();
    m.projectname = "Test";
    m.isServerEnabled = serverOn;
    m._DISABLE_MODE = mode;
    m.currentVersion = version;
    m.VARIABLE.FUEL_BASE = 55;
    m.VARIABLE.MIN_LEVEL_FOR_AD = 9;
    // Subscribed before EndLoad so that even an event raised in the first frame is recorded.
    XML_CONSTANTS::on_XML_Loaded->Add([this] {
      const auto& v = XML_CONSTANTS::instance->VARIABLE;
      events.push_back({Time::time, v.FUEL_BASE, v.MIN_LEVEL_FOR_AD});
    });
    scene().EndLoad();
    return m;
  }
  // The order matters: Serve releases the queued requests, WaitIdle blocks until the transfers
  // end, and the extra frame lets the manager act on the result. With no request pending it passes
  // straight through. A failed ASSERT leaves only this helper, not the calling test.
  void FinishDownload() {
    server->Serve();
    ASSERT_TRUE(HttpClient::WaitIdle());
    Frames(1);
  }
  // Stands for launching the game again. The data directory, stored settings and BuildConfig
  // overrides carry over; the log starts empty so that earlier messages cannot satisfy a check.
  void Restart() {
    StartEngine();
    Log::Clear();
  }

  TempDir serverDir;
  fs::path served;
  std::unique_ptr<TuningServer> server;
  std::vector<Seen> events;
};
}  // namespace

TEST_F(TuningDownloadTest, ServerOffRaisesOnceAfterTwoHundredthsWithTheSceneRecordAndTouchesNoFile) {
  XML_CONSTANTS& m = Make(false);
  EXPECT_EQ(m.serverpath, server->fileAddress());
  Frames(2);  // started in frame 1, at 1/60 s
  EXPECT_TRUE(events.empty());
  // The wait begins at 1/60 s and ends at about 0.0367 s. Frame 2 falls at 0.0333 s, too early, so
  // frame 3 at 0.05 s is the first that can raise the event.
  Frames(1);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_GE(events[0].time, 1.0 / 60 + 0.02);
  EXPECT_EQ(events[0].fuelBase, 55);
  Advance(3);
  EXPECT_EQ(events.size(), 1u);
  EXPECT_EQ(HttpClient::running(), 0u);
  // An enabled download logs this address at load, so its absence shows that no request was
  // prepared. The cache path is logged either way.
  EXPECT_FALSE(Log::Contains(m.serverpath));
  EXPECT_FALSE(fs::exists(cachePath()));
  EXPECT_TRUE(Log::Contains(m.persistantPath));
}

TEST_F(TuningDownloadTest, DisableModeMobileAndGlobalStopTheDownload) {
  const std::pair<TuningMode, bool> cases[] = {
      {TuningMode::NONE, true}, {TuningMode::EDITOR, true}, {TuningMode::MOBILE, false}, {TuningMode::GLOBAL, false}};
  for (const auto& [mode, downloads] : cases) {
    Restart();
    // The modes that download leave a cache behind, which the next case would otherwise start
    // with.
    fs::remove(cachePath());
    XML_CONSTANTS& m = Make(true, mode);
    // The server was requested in each case, so a cleared flag comes from the mode alone, before
    // any frame has run.
    EXPECT_EQ(m.isServerEnabled, downloads) << static_cast<int>(mode);
    FinishDownload();
    EXPECT_EQ(Log::Contains("Loaded From Server "), downloads) << static_cast<int>(mode);
  }
}

TEST_F(TuningDownloadTest, FirstRunWithoutCacheRaisesTwiceAndStoresVersionOne) {
  XML_CONSTANTS& m = Make(true);
  EXPECT_TRUE(Log::Contains(m.serverpath));
  // The request is still unanswered here, so the first event carries the scene's record after the
  // short wait.
  Advance(0.05);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].fuelBase, 55);
  FinishDownload();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].fuelBase, 9);
  EXPECT_EQ(events[1].minLevelForAd, 5);  // absent from the file: the default, not the scene's 9
  EXPECT_TRUE(Log::Contains("Loaded From Server "));
  // The cache holds the downloaded text itself, not the record written out again, which would have
  // added the absent elements.
  EXPECT_EQ(ReadAll(cachePath()), kServed);
  EXPECT_EQ(StoredSettings::GetInt("lastCheckedVerion", -1), 1);
  EXPECT_EQ(m.www, 0u);
  // The QA driver reads the live record.
  EXPECT_EQ(*FieldRegistry::Get("XML_CONSTANTS.VARIABLE.MIN_LEVEL_FOR_AD").asInt(), 5);
}

TEST_F(TuningDownloadTest, UsableCacheIsLoadedAtStartThenTheDownloadReplacesIt) {
  WriteAll(cachePath(), RecordText(7));
  Make(true);
  // A usable cache raises the event in the first frame, without the wait seen when there is none.
  Frames(1);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].fuelBase, 7);
  EXPECT_EQ(events[0].minLevelForAd, 5);
  FinishDownload();
  // Leaves time for a delayed scene event to show up; the count of 2 proves that the cache
  // replaced it.
  Advance(0.1);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].fuelBase, 9);
}

// With no version stored yet, a version 1 build accepts the cache, as the test above shows, while
// version 2 passes it over and falls back to the scene's 55. Storing 2 after a good download is
// what makes the cache usable again.
TEST_F(TuningDownloadTest, NewBuildVersionIgnoresTheCacheUntilADownloadConfirmsIt) {
  WriteAll(cachePath(), RecordText(7));
  Make(true, TuningMode::NONE, 2);
  EXPECT_FALSE(Log::Contains("App is updated"));
  Frames(3);
  EXPECT_TRUE(Log::Contains("App is updated"));
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].fuelBase, 55);
  FinishDownload();
  EXPECT_EQ(StoredSettings::GetInt("lastCheckedVerion", -1), 2);

  Restart();
  // The first server is already answering. A new one holds its requests back again, so the event
  // in frame 1 can come only from the cache. Its port may differ, hence the new override.
  server = std::make_unique<TuningServer>(served.string());
  server->Bind(0);
  BuildConfig::Override("services.tuningServer", server->baseAddress());
  Make(true, TuningMode::NONE, 2);
  Frames(1);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].fuelBase, 9);  // the downloaded copy, read from the cache
  EXPECT_FALSE(Log::Contains("App is updated"));
  // Answers the pending request so that none is still running at teardown.
  FinishDownload();
}

TEST_F(TuningDownloadTest, RejectedDownloadsKeepTheLiveRecordAndTheGoodCache) {
  struct Case {
    const char* what;
    std::string body;  // empty with `remove`: the server cannot read its file (HTTP 500)
    bool remove;
    bool refused;
    const char* line;  // the whole line for the fixed ones; its start when a message follows
    bool received;     // "Loaded From Server " was logged before the file was checked
  };
  // A complete, valid record follows the doctype, so only the beginning of the body can cause the
  // refusal.
  const std::string doctype = "<!DOCTYPE html>" + RecordText(11);
  // The length is passed because the data contains zero bytes; without it the string would end
  // after the first three.
  const std::string gzip("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03\xb3\x71\x76\xf4\x0b", 15);
  // The oversized body is well-formed XML of 1,048,576 spaces plus 23 characters of tags, so its
  // size alone is the reason for refusal.
  const Case cases[] = {
      {"html page", doctype, false, false, "no date error server", false},
      {"empty body", "", false, false, "no date error server", false},
      {"invalid xml", "<CONSTATNS><FUEL_BASE>3</CONSTATNS>", false, false, "xml error server", true},
      {"bad value", "<CONSTATNS><FUEL_BASE>three</FUEL_BASE></CONSTATNS>", false, false,
       "xml error server"
       "CONSTATNS/FUEL_BASE: 'three' is not a number",
       true},
      {"cut off", kServed.substr(0, kServed.size() / 2), false, false, "xml error server", true},
      {"compressed", gzip, false, false, "xml error server", true},
      {"too large a number", "<CONSTATNS><FUEL_BASE>1e999</FUEL_BASE></CONSTATNS>", false, false,
       "xml error server"
       "CONSTATNS/FUEL_BASE: '1e999' is not a number",
       true},
      {"not a number", "<CONSTATNS><FUEL_BASE>NaN</FUEL_BASE></CONSTATNS>", false, false,
       "xml error server"
       "CONSTATNS/FUEL_BASE: 'NaN' is not a finite number",
       true},
      {"infinite", "<CONSTATNS><FUEL_BASE>-INF</FUEL_BASE></CONSTATNS>", false, false,
       "xml error server"
       "CONSTATNS/FUEL_BASE: '-INF' is not a finite number",
       true},
      {"larger than the download cap", "<CONSTATNS>" + std::string(1024 * 1024, ' ') + "</CONSTATNS>", false, false,
       "null error server", false},
      {"http 500", "", true, false, "null error server", false},
      {"refused", "", false, true, "null error server", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    WriteAll(cachePath(), RecordText(7));
    if (c.remove) {
      fs::remove(served);
    } else {
      // Also recreates the file that the HTTP 500 case removed.
      WriteAll(served, c.body);
    }
    if (c.refused) BuildConfig::Override("services.tuningServer", "http://127.0.0.1:1");
    XML_CONSTANTS& m = Make(true);
    FinishDownload();
    Advance(0.1);
    const auto& lines = Log::Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
      // Once a body was received, the line must be longer than the bare prefix, which proves that
      // the parser's message was appended. Fixed lines must match whole.
      return c.received ? l.rfind(c.line, 0) == 0 && l.size() > strlen("xml error server") : l == c.line;
    }));
    EXPECT_EQ(Log::Contains("Loaded From Server "), c.received);
    ASSERT_EQ(events.size(), 1u);  // the cache read at start, nothing after
    EXPECT_EQ(m.VARIABLE.FUEL_BASE, 7);
    EXPECT_EQ(ReadAll(cachePath()), RecordText(7));
    // A leftover temporary file would mean that a refused download had begun to replace the cache.
    for (const auto& entry : fs::directory_iterator(dataDir.path()))
      EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
    // Storing the version here would make a newer build accept a cache that no download had
    // confirmed.
    EXPECT_EQ(StoredSettings::HasKey("lastCheckedVerion"), false);
    // Overrides outlive Restart, so the refused address must be undone before the next start.
    BuildConfig::Override("services.tuningServer", server->baseAddress());
  }
  // The next start without a server still has the last good file.
  Restart();
  fs::remove(served);
  Make(true);
  Frames(1);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events[0].fuelBase, 7);
  FinishDownload();
}

// A served record cannot mint coins or stall what divides by it: amounts below 0
// and a divisor of 0 keep the live record's values, each with a log line.
TEST_F(TuningDownloadTest, ServedAmountsBelowZeroAndADivisorOfZeroKeepTheLiveValues) {
  WriteAll(served,
           "<CONSTATNS><OFFLINE_BASE>-1000000</OFFLINE_BASE><COIN_BASE>-2</COIN_BASE>"
           "<local_offline_factor>2</local_offline_factor><SWIPE_SENSITIVITY>0</SWIPE_SENSITIVITY>"
           "<characters><CHARACTERS><COIN_R>-1000000</COIN_R><VIDEO_R>-3</VIDEO_R></CHARACTERS>"
           "<CHARACTERS><COIN_R>250</COIN_R></CHARACTERS></characters></CONSTATNS>");
  XML_CONSTANTS& m = Make(true);
  // Set after loading but before the answer, since refused values are taken from the live record
  // at that moment. Served entry 0 falls back on this entry's 500, while entry 1 has no live
  // counterpart and needs none, its 250 being acceptable.
  m.VARIABLE.characters.assign(1, {});
  m.VARIABLE.characters[0].COIN_R = 500;
  FinishDownload();
  ASSERT_TRUE(Log::Contains("Loaded From Server "));
  const CONSTATNS& v = m.VARIABLE;
  const CONSTATNS defaults;
  EXPECT_EQ(v.OFFLINE_BASE, defaults.OFFLINE_BASE);
  EXPECT_EQ(v.COIN_BASE, defaults.COIN_BASE);
  EXPECT_EQ(v.SWIPE_SENSITIVITY, defaults.SWIPE_SENSITIVITY);
  EXPECT_EQ(v.local_offline_factor, 2) << "a sound value beside them still applies";
  ASSERT_EQ(v.characters.size(), 2u);
  EXPECT_EQ(v.characters[0].COIN_R, 500);
  EXPECT_EQ(v.characters[0].VIDEO_R, 0);
  EXPECT_EQ(v.characters[1].COIN_R, 250);
  EXPECT_TRUE(Log::Contains("Downloaded tuning file: OFFLINE_BASE -1e+06 is refused"));
  EXPECT_TRUE(Log::Contains("Downloaded tuning file: characters[0].COIN_R -1e+06 is refused"));
  EXPECT_TRUE(Log::Contains("Downloaded tuning file: SWIPE_SENSITIVITY 0 is refused"));
  // Two amounts, one divisor and both fields of the first character make five.
  EXPECT_EQ(Log::Count(" is refused ("), 5u);
}

TEST_F(TuningDownloadTest, UnreadableCacheAtStartIsPassedOverSilently) {
  WriteAll(cachePath(), "<CONSTATNS><FUEL_BASE>");
  // With the download failing too, neither source can supply a record. The broken cache raises no
  // event, and the scene's record, though still live, is not announced either.
  fs::remove(served);
  XML_CONSTANTS& m = Make(true);
  FinishDownload();
  Advance(1);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(m.VARIABLE.FUEL_BASE, 55);
  EXPECT_FALSE(Log::Contains("xml error server"));
}

TEST_F(TuningDownloadTest, RemoteConfigUpdateReprofilesBeforeSubscribersHear) {
  XML_CONSTANTS& m = Make(false);
  Quality_Manager& quality = scene().CreateObject("Quality_Manager").AddComponent<Quality_Manager>();
  quality.quality.push_back(Quality{});
  // Both callbacks append to one list, so their relative order can be compared. Load subscribers
  // can then count on the quality profile being in place.
  std::vector<std::string> order;
  const auto profile = Quality_Manager::onProfileApplied->Subscribe([&] { order.push_back("profile"); });
  XML_CONSTANTS::on_XML_Loaded->Add([&] { order.push_back("event"); });
  m.OnRemoteConfigUpdate();
  EXPECT_EQ(order, (std::vector<std::string>{"profile", "event"}));
}

TEST_F(TuningDownloadTest, ExportWritesTheLiveRecordAndEveryFieldIsExposed) {
  XML_CONSTANTS& m = Make(false);
  m.VARIABLE.upgrades = {{0, "OFFLINE", 10, 2, 1.5f}};
  // The two nested directories do not exist yet, so the export has to create them.
  const fs::path out = serverDir.path() / "XML" / "Export" / kFile;
  m.Export_XML(out.string());
  const auto back = XMLOp::Deserialize<CONSTATNS>(out.string());
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(RecordXml::ToString(*back), RecordXml::ToString(m.VARIABLE));

  for (const auto& field : CONSTATNS::Schema().fields())
    EXPECT_TRUE(FieldRegistry::Has("XML_CONSTANTS.VARIABLE." + field.name)) << field.name;
  // Set answers with an error text, and an empty one means success. 3.5 is exact in binary, so
  // plain equality holds.
  EXPECT_EQ(FieldRegistry::Set("XML_CONSTANTS.VARIABLE.FUEL_BASE", FieldValue(3.5)), "");
  EXPECT_EQ(m.VARIABLE.FUEL_BASE, 3.5f);
  const FieldValue upgrades = FieldRegistry::Get("XML_CONSTANTS.VARIABLE.upgrades");
  ASSERT_EQ(upgrades.asList()->size(), 1u);
  // A nested record is exposed as a list in field order, so index 1 is the second initialiser
  // above.
  EXPECT_EQ(*(*upgrades.asList())[0].asList()->at(1).asString(), "OFFLINE");
  EXPECT_EQ(*FieldRegistry::Get("XML_CONSTANTS._DISABLE_MODE").asString(), "NONE");
}

TEST_F(TuningDownloadTest, ComputedPathsAreReadOnlyToTheDriver) {
  XML_CONSTANTS& m = Make(false);
  const std::string cache = m.persistantPath;
  for (const char* field : {"filename", "exportPath", "persistantPath", "localSavePath", "serverpath"}) {
    const std::string name = std::string("XML_CONSTANTS.") + field;
    EXPECT_EQ(FieldRegistry::Set(name, FieldValue(std::string("/tmp/elsewhere.xml"))),
              "field " + name + " is read-only");
    EXPECT_TRUE(FieldRegistry::Get(name).asString()) << name;
  }
  EXPECT_EQ(m.persistantPath, cache);
  // The name from which the paths are built stays writable; only the computed results are locked.
  EXPECT_EQ(FieldRegistry::Set("XML_CONSTANTS.projectname", FieldValue(std::string("Other"))), "");
}
