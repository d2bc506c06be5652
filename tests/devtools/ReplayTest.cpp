#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "app/ReplayFile.h"
#include "app/ReplayPlayer.h"
#include "app/SessionRecorder.h"
#include "platform/core/DateTime.h"
#include "platform/core/Input.h"
#include "scene/GameScene.h"
#include "support/HeadlessFixture.h"

namespace {
class ReplayTest : public HeadlessFixture {
 protected:
  // Starts the game from an empty data folder, as a recorded or replayed run does.
  void FreshGame() {
    StopEngine();
    for (const auto& e : std::filesystem::directory_iterator(dataDir.path())) std::filesystem::remove_all(e.path());
    StartEngine();
    GameScene::Build(scene());
  }
  void Record(const std::string& path) {
    FreshGame();
    ReplayFile::Header h;
    h.build = ReplayFile::BuildId();
    h.seed = 1;
    h.clock = WallClock::UnixSeconds();
    {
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
    const ReplayFile file = ReplayFile::Load(path);
    FreshGame();
    return ReplayPlayer(*engine, file).Run([this] { engine->Step(); }, report);
  }
  std::string Path(const char* name) const { return (dataDir.path().parent_path() / name).string(); }
};

TEST_F(ReplayTest, RecordedSessionReplaysToTheSameChecksums) {
  const std::string path = Path("brimfold-replay-test-same.replay");
  Record(path);
  const ReplayFile file = ReplayFile::Load(path);
  ASSERT_EQ(file.keys.size(), 1u);
  ASSERT_EQ(file.keyUps.size(), 1u);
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
  text = std::regex_replace(text, std::regex("\"x\":640\\.0"), "\"x\":700.0");
  std::ofstream(path, std::ios::trunc) << text;
  std::string report;
  EXPECT_EQ(Replay(path, report), 1);
  EXPECT_NE(report.find("Replay diverges at second 2 "), std::string::npos) << report;
  std::filesystem::remove(path);
}

TEST_F(ReplayTest, BadLinesAndOtherBuildsNameTheLine) {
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
  };
  const std::string path = Path("brimfold-replay-test-bad.replay");
  for (const auto& [text, expected] : cases) {
    std::ofstream(path, std::ios::trunc) << text;
    try {
      ReplayFile::Load(path);
      ADD_FAILURE() << expected;
    } catch (const ReplayError& e) {
      EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
    }
  }
  std::filesystem::remove(path);
}
}  // namespace
