#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "bot/AutoPlayer.h"
#include "control/GameData.h"
#include "control/NewJoyStick.h"
#include "control/WiperController.h"
#include "flow/FillProgress.h"
#include "flow/PlayerController.h"
#include "level/Cell.h"
#include "level/Level_Creator.h"
#include "level/movingCube.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/RecordingAdNetwork.h"
#include "scene/GameScene.h"
#include "support/ChildProcess.h"
#include "support/HeadlessFixture.h"
#include "support/TempDir.h"

namespace {
using nlohmann::json;

// The shipped scene on the menu of level 1, with the bot watching every frame.
class AutoPlayerTest : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    RecordAds();
    GameScene::Build(scene());
    Advance(1);
  }
};

// The bot moves the scooper only as a finger would: while it plays, the body never jumps
// further than the physics lets it travel in a frame, and the steering target changes only
// while a finger is on the joystick.
TEST_F(AutoPlayerTest, PlaysWithTouchesAloneThroughTheLevelEndAndGivesUpALevelOnTime) {
  // Five holes to fill on level 1 make its end come soon; level 2 keeps all its holes and
  // runs into the bot's time limit, and so does level 3, which the bot still plays.
  Level_Creator::instance->board.requireCounter = 5;
  AutoPlayer bot(3, 30);
  const auto hook = engine->AddHook(FramePhase::Player, [&bot] { bot.Tick(); });

  const WiperController& wiper = *WiperController::instance;
  Vector3 lastBody = wiper.rb->position();
  Vector3 lastTarget = WiperController::targetPosition;
  bool wasHeld = false, wasPlaying = false;
  float fastest = 0;
  int steeredFrames = 0, unheldTargetMoves = 0;
  for (int frame = 0; frame < 60 * 150 && !bot.finished(); ++frame) {
    Frames(1);
    const bool playing = GameData::isStarted;
    const bool held = NewJoyStick::instance->isDetect;
    const Vector3 body = wiper.rb->position();
    if (playing && wasPlaying) {
      fastest = std::max(fastest, Vector3::Distance(body, lastBody));
      if (!held && !wasHeld && !(WiperController::targetPosition == lastTarget)) ++unheldTargetMoves;
      steeredFrames += held;
    }
    lastBody = body;
    lastTarget = WiperController::targetPosition;
    wasHeld = held;
    wasPlaying = playing;
  }
  engine->RemoveHook(hook);

  ASSERT_EQ(bot.levelReports().size(), 3u);
  const AutoPlayer::LevelReport& first = bot.levelReports()[0];
  EXPECT_TRUE(first.completed);
  EXPECT_EQ(first.level, 1);
  EXPECT_EQ(first.holes, 5);
  EXPECT_EQ(first.holesLeft, 0);
  EXPECT_GE(first.touches, 1);
  EXPECT_LT(first.seconds, 30);
  EXPECT_TRUE(first.nextByButton);  // the reward window's COLLECT, tapped through the UI
  const AutoPlayer::LevelReport& second = bot.levelReports()[1];
  EXPECT_EQ(second.level, 2);
  EXPECT_FALSE(second.completed);
  EXPECT_GT(second.holesLeft, 0);
  EXPECT_NEAR(second.seconds, 30, 0.1);
  EXPECT_EQ(second.coins, 0);
  // A level given up is left as the level skip leaves it, and the next one plays as any other:
  // its pile is pushed into its holes.
  const AutoPlayer::LevelReport& third = bot.levelReports()[2];
  EXPECT_EQ(third.level, 3);
  EXPECT_GE(third.touches, 1);
  EXPECT_LT(third.holesLeft, third.holes);
  // The break window took its taps and the flow moved on each time: once the last give-up has
  // run its course, level 4 is built.
  Advance(3);
  EXPECT_EQ(FillProgress::instance->completions, 3);
  EXPECT_EQ(Level_Creator::instance->progress.CurrentLevel, 4);
  EXPECT_EQ(Level_Creator::instance->worldCurrentLevel, 4);

  EXPECT_GT(steeredFrames, 60);
  EXPECT_EQ(unheldTargetMoves, 0);
  EXPECT_LE(fastest, 0.5f * static_cast<float>(engine->fixedStepsLastFrame() + 1));

  const json line = json::parse(first.ToJson());
  for (const char* key :
       {"level", "world", "holes", "completed", "holesLeft", "seconds", "touches", "catchReturns", "coins", "wallMs"})
    EXPECT_TRUE(line.contains(key)) << key;
  EXPECT_EQ(line["world"], "NORMAL");
}

// A level's play hangs on its board and the run's seed alone: a first level of another length,
// and a while on the menu before it, change nothing in how the second one goes.
TEST_F(AutoPlayerTest, ALevelPlaysTheSameWhateverWasPlayedBeforeIt) {
  const auto secondLevel = [this](int firstHoles, double idle) {
    Advance(idle);
    Level_Creator::instance->board.requireCounter = firstHoles;
    AutoPlayer bot(2, 25, 7);
    const auto hook = engine->AddHook(FramePhase::Player, [&bot] { bot.Tick(); });
    for (int frame = 0; frame < 60 * 200 && !bot.finished(); ++frame) Frames(1);
    engine->RemoveHook(hook);
    EXPECT_EQ(bot.levelReports().size(), 2u);
    return bot.levelReports().size() == 2 ? bot.levelReports()[1] : AutoPlayer::LevelReport{};
  };
  const AutoPlayer::LevelReport first = secondLevel(4, 0);
  StopEngine();
  EmptyDataFolder();
  StartEngine();
  RecordAds();
  GameScene::Build(scene());
  Advance(1);
  const AutoPlayer::LevelReport again = secondLevel(9, 3.7);
  EXPECT_EQ(again.level, 2);
  EXPECT_GT(first.touches, 0);
  EXPECT_EQ(again.seconds, first.seconds);
  EXPECT_EQ(again.touches, first.touches);
  EXPECT_EQ(again.catchReturns, first.catchReturns);
  EXPECT_EQ(again.holesLeft, first.holesLeft);
}

// A loose cube that falls off the shipped board drops back above the scooper, wherever the
// scooper is, and not onto the middle of the board.
TEST_F(AutoPlayerTest, ACubeOffTheBoardComesBackAboveTheScooper) {
  Advance(0.5);
  Level_Creator& lc = *Level_Creator::instance;
  ASSERT_FALSE(lc.movingCubesList.empty());
  Rigidbody& scooper = *WiperController::instance->rb;
  scooper.SetPosition({5, scooper.position().y, -6});
  Rigidbody& cube = *lc.movingCubesList.front()->GetComponent<Rigidbody>();
  const int64_t before = movingCube::catchReturns;
  cube.SetPosition({30, -3, 30});  // past the edge, over the catch volume
  cube.WakeUp();
  for (int frame = 0; frame < 120 && movingCube::catchReturns == before; ++frame) Frames(1);
  ASSERT_EQ(movingCube::catchReturns, before + 1);
  const Vector3 at = cube.position(), below = scooper.position();
  EXPECT_NEAR(at.x, below.x, 0.1f);
  EXPECT_NEAR(at.z, below.z, 0.1f);
  EXPECT_GT(at.y, below.y + 1);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) out.push_back(line);
  return out;
}

// The run plays each level through its end, the last one too: a new start on the same data
// folder builds the level after the last one played, and the wallet holds the coins the
// lines report.
TEST(AutoplayProgram, PrintsOneJsonLinePerLevelAndLeavesTheSaveItReports) {
  TempDir dir;
  const std::string report = dir.str() + "/report.jsonl";
  const std::string data = dir.str() + "/data";
  const std::string out = RunCommand(std::string(BRIMFOLD_BINARY) + " --headless --autoplay 2 --data-dir " + data +
                                     " --autoplay-report " + report + " 2>/dev/null");
  const auto lines = Lines(out);
  ASSERT_EQ(lines.size(), 2u) << out;
  int coins = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const json j = json::parse(lines[i]);
    EXPECT_EQ(j["level"], static_cast<int>(i) + 1);
    EXPECT_GT(j["holes"].get<int>(), 0);
    EXPECT_LE(j["seconds"].get<double>(), 600.1);
    EXPECT_TRUE(j["completed"].get<bool>()) << lines[i];
    EXPECT_EQ(j["holesLeft"], 0);
    EXPECT_GT(j["coins"].get<int>(), 0) << lines[i];
    coins += j["coins"].get<int>();
  }
  std::ifstream file(report);
  std::stringstream written;
  written << file.rdbuf();
  EXPECT_EQ(Lines(written.str()), lines);

  const std::string answers = RunCommand(
      "printf '%s\\n' '{\"cmd\":\"advance\",\"seconds\":0.5}' "
      "'{\"cmd\":\"get\",\"names\":[\"Level_Creator.worldCurrentLevel\",\"Inventory_Manager.coinCount\"]}' | " +
      std::string(BRIMFOLD_BINARY) + " --headless --automation --data-dir " + data + " 2>/dev/null");
  const auto replies = Lines(answers);
  ASSERT_EQ(replies.size(), 2u) << answers;
  const json values = json::parse(replies[1])["values"];
  EXPECT_EQ(values["Level_Creator.worldCurrentLevel"], 3) << answers;
  EXPECT_EQ(values["Inventory_Manager.coinCount"].get<double>(), coins) << answers;
}

TEST(AutoplayProgram, ReportWithoutAutoplayIsABadArgument) {
  const std::string out =
      RunCommand(std::string(BRIMFOLD_BINARY) + " --headless --autoplay-report x.jsonl >/dev/null 2>&1; echo $?");
  EXPECT_EQ(out, "2\n");
}
}  // namespace
