/*
 * Records a short scripted session, plays it back against a fresh game, and checks that equal runs
 * pass, that an altered touch is caught and that malformed recordings are refused with a line
 * number. Record and Replay each empty the data folder and rebuild the scene first, so both runs
 * start alike. Recordings therefore lie beside that folder, under a separate name for each test,
 * which deletes its own at the end. The last test needs no engine in this process: it runs the
 * game program and reads its output and exit code.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "app/ReplayFile.h"
#include "app/ReplayPlayer.h"
#include "app/SessionRecorder.h"
#include "platform/core/DateTime.h"
#include "platform/core/Input.h"
#include "platform/core/StopSignals.h"
#include "scene/GameScene.h"
#include "support/ChildProcess.h"
#include "support/HeadlessFixture.h"

namespace {
class ReplayTest : public HeadlessFixture {
 protected:
  // Starts the game from an empty data folder, as a recorded or replayed run does.
  void FreshGame() {
    // The old engine ends before the files go, so nothing it saved carries over, and the new one
    // finds the folder already empty when it starts.
    StopEngine();
    for (const auto& e : std::filesystem::directory_iterator(dataDir.path())) std::filesystem::remove_all(e.path());
    StartEngine();
    GameScene::Build(scene());
  }
  void Record(const std::string& path) {
    FreshGame();
    ReplayFile::Header h;
    // Load refuses a recording made by another build, so the header carries the running program's
    // own id.
    h.build = ReplayFile::BuildId();
    h.seed = 1;
    h.clock = WallClock::UnixSeconds();
    {
      // The recorder lives only in this inner scope, so it is gone before Record returns and
      // callers can load the path at once. The script lasts 1 + 0.5 + 2 + 1.5 + 0.5 + 0.5 = 6
      // seconds, or 360 frames at 60 a second, with one checksum a second. Changing a duration
      // shifts the frames, seconds and counts that the tests expect.
      SessionRecorder recorder(*engine, path, h);
      Advance(1);
      Press(540, 600);
      Advance(0.5);
      Drag(640, 900);
      Advance(2);
      Drag(400, 1000);
      Advance(1.5);
      Release(400, 1000);
      Input::QueueKey(KeyCode::Escape, Input::Phase::Down);  // the back key held for a while
      Advance(0.5);
      Input::QueueKey(KeyCode::Escape, Input::Phase::Up);
      Advance(0.5);
    }
  }
  int Replay(const std::string& path, std::string& report) {
    // A malformed recording throws here, before the data folder is emptied.
    const ReplayFile file = ReplayFile::Load(path);
    FreshGame();
    return ReplayPlayer(*engine, file).Run([this] { engine->Step(); }, report);
  }
  // Takes the parent of the data folder because FreshGame deletes everything inside that folder,
  // recordings included.
  std::string Path(const char* name) const { return (dataDir.path().parent_path() / name).string(); }
};

TEST_F(ReplayTest, RecordedSessionReplaysToTheSameChecksums) {
  const std::string path = Path("brimfold-replay-test-same.replay");
  Record(path);
  const ReplayFile file = ReplayFile::Load(path);
  ASSERT_EQ(file.keys.size(), 1u);
  ASSERT_EQ(file.keyUps.size(), 1u);
  // Half a second is 30 frames; the bound of 20 leaves some room but still fails if both events
  // land on nearly the same frame.
  EXPECT_GT(file.keyUps.begin()->first - file.keys.begin()->first, 20) << "down and up as recorded, 0.5 s apart";
  std::string report;
  EXPECT_EQ(Replay(path, report), 0) << report;
  EXPECT_NE(report.find("6 checksums"), std::string::npos) << report;
  std::filesystem::remove(path);
}

// The drag of second 1.5 moved: the first checksum after it, second 2, differs.
TEST_F(ReplayTest, MovedTouchDivergesAtTheRightSecond) {
  const std::string path = Path("brimfold-replay-test-moved.replay");
  Record(path);
  std::ifstream in(path);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  // Only the first drag has x 640; the press is at 540 and the later touches at 400. It falls on
  // about frame 90, between the checksums of frames 60 and 120, so second 1 still agrees.
  text = std::regex_replace(text, std::regex("\"x\":640\\.0"), "\"x\":700.0");
  // The temporary stream closes at the end of this statement, so the changed text is written out
  // before Replay loads it.
  std::ofstream(path, std::ios::trunc) << text;
  std::string report;
  EXPECT_EQ(Replay(path, report), 1);
  EXPECT_NE(report.find("Replay diverges at second 2 "), std::string::npos) << report;
  std::filesystem::remove(path);
}

TEST_F(ReplayTest, BadLinesAndOtherBuildsNameTheLine) {
  // A valid first line without its newline, to which most cases append the line at fault. Its last
  // value is the recorded clock.
  const std::string header = ReplayFile::HeaderJson({ReplayFile::BuildId(), 1, "", -1, 1080, 1920, 1.0 / 60, 0}).dump();
  const std::pair<std::string, std::string> cases[] = {
      {"", "line 1: the file is empty"},
      {"{\"replay\":1,\"build\":\"0.0+1-00000000\"}\n", "line 1: recorded by build 0.0+1-00000000"},
      {header + "\n{\"f\":3,\"touch\":\"tap\",\"x\":1,\"y\":1}\n", "line 2: \"touch\" must be"},
      {header + "\n{\"f\":9,\"end\":true}\n{\"f\":9,\"key\":\"Escape\"}\n", "line 3: comes after the end line"},
      {header + "\n{\"f\":5,\"key\":\"F1\"}\n{\"f\":4,\"key\":\"F1\"}\n", "line 3: frame 4 comes before frame 5"},
      {header + "\nnot json\n", "line 2: not a JSON object"},
      {header + "\n{\"f\":2,\"touch\":\"down\",\"x\":1}\n", "line 2: \"y\" must be a number"},
      {header + "\n{\"f\":2,\"key\":\"F1\"}\n", "line 3: the replay has no end line"},
      {"{\"replay\":\"1\",\"build\":\"" + ReplayFile::BuildId() + "\"}\n", "line 1: not a replay of this format"},
      {ReplayFile::HeaderJson({ReplayFile::BuildId(), 1, "", -1, 1080, 1920, 1.0 / 60, -99999999999999}).dump() + "\n",
       "line 1: the recorded clock lies outside 1970 to 9999"},
      // Only what a recording writes: no command that steps the clock or ends the game.
      {header + "\n{\"f\":2,\"cmd\":{\"cmd\":\"quit\"}}\n", "line 2: a recording holds no \"quit\" command"},
      {header + "\n{\"f\":2,\"cmd\":{\"cmd\":\"advance\",\"seconds\":9}}\n",
       "line 2: a recording holds no \"advance\" command"},
      {header + "\n{\"f\":2,\"cmd\":\"click\"}\n", "line 2: \"cmd\" must be a driver command object"},
      // A second of game time never passes without a checksum.
      {header + "\n{\"f\":1000000000,\"end\":true}\n", "line 2: frame 1000000000 lies 1000000000 frames after"},
      {header + "\n{\"f\":60,\"t\":1,\"board\":\"a\",\"scooper\":\"b\"}\n{\"f\":200,\"key\":\"F1\"}\n",
       "line 3: frame 200 lies 140 frames after the last checksum"},
      {header + "\n{\"f\":0,\"t\":0,\"board\":\"a\",\"scooper\":\"b\"}\n",
       "line 2: no checksum can be taken at frame 0"},
      {header + "\n{\"f\":2,\"end\":\"yes\"}\n", "line 2: \"end\" must be true"},
      {header + "\n{\"f\":2,\"cmd\":" + std::string(100000, '[') + std::string(100000, ']') + "}\n",
       "line 2: the line nests deeper than 64 levels"},
  };
  const std::string path = Path("brimfold-replay-test-bad.replay");
  for (const auto& [text, expected] : cases) {
    std::ofstream(path, std::ios::trunc) << text;
    try {
      ReplayFile::Load(path);
      // Reached only if Load accepts the text, which fails the case but lets the remaining ones
      // run.
      ADD_FAILURE() << expected;
    } catch (const ReplayError& e) {
      EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
    }
  }
  std::filesystem::remove(path);
}

// Asked to stop, a replay says how far it got; a game that quits by itself has not replayed
// the recording.
TEST_F(ReplayTest, AReplayStoppedEarlySaysHowManyChecksumsItCompared) {
  const std::string path = Path("brimfold-replay-test-stopped.replay");
  Record(path);
  const ReplayFile file = ReplayFile::Load(path);
  FreshGame();
  // Needed before the raise below: the default action of SIGINT would end the whole test program.
  StopSignals::Install();
  std::string report;
  int frames = 0;
  EXPECT_EQ(ReplayPlayer(*engine, file)
                .Run(
                    [&] {
                      // Raised before the 100th step, when only the checksum of frame 60 has been
                      // passed. A stop asked for in this way still returns 0.
                      if (++frames == 100) raise(SIGINT);
                      engine->Step();
                    },
                    report),
            0);
  // Default signal handling comes back for later tests, and no stop request may stay pending, as
  // the second replay has to reach frame 130.
  signal(SIGINT, SIG_DFL);
  signal(SIGTERM, SIG_DFL);
  StopSignals::Reset();
  EXPECT_NE(report.find("Replay stopped at frame 100 of 360: 1 of the 6 recorded checksums compared"),
            std::string::npos)
      << report;

  FreshGame();
  frames = 0;
  EXPECT_EQ(ReplayPlayer(*engine, file)
                .Run(
                    [&] {
                      engine->Step();
                      // Quits after the 130th step, past the checksums of frames 60 and 120. The
                      // result is 1 here, although no checksum differed.
                      if (++frames == 130) engine->Quit();
                    },
                    report),
            1);
  EXPECT_NE(report.find("Replay stopped at frame 130 of 360: 2 of the 6"), std::string::npos) << report;
  std::filesystem::remove(path);
}
}  // namespace

TEST(ReplayProgram, ABadReplayExitsTwoNamingTheFileAndLine) {
  TempDir dir;
  const std::string path = (dir.path() / "bad.replay").string();
  std::ofstream(path) << "{\"replay\":\"1\"}\n";
  // The shell joins the error stream to the output and then echoes the game's exit status, so one
  // string carries both the message and the code.
  const std::string out = RunCommand(std::string(BRIMFOLD_BINARY) + " --headless --replay " + path + " --data-dir " +
                                     dir.str() + "/data 2>&1; echo \"exit $?\"");
  EXPECT_NE(out.find(path + " line 1: not a replay of this format"), std::string::npos) << out;
  EXPECT_NE(out.find("exit 2"), std::string::npos) << out;
}
